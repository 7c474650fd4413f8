#pragma once

#include <string>

namespace vexmora {

// The word list on screen, as the engine, the board reader and the player use it. Every call
// may come from the engine's worker thread as well as from the user-interface thread; an
// implementation must be safe for both and must not wait on the user-interface thread.
class WordList {
public:
    virtual ~WordList() = default;

    // Removes every item.
    virtual void Reset() = 0;
    // Number of items.
    virtual int Count() const = 0;
    // Length of item i's text, or -1 when there is no item i.
    virtual int TextLength(int index) const = 0;
    // Text of item i; empty when there is no item i.
    virtual std::string Text(int index) const = 0;
    // Inserts text before item i (-1 appends); returns the new item's index, or -1.
    virtual int InsertAt(int index, const std::string& text) = 0;
    // Deletes item i; returns the number of items left, or -1 when there is no item i.
    virtual int DeleteAt(int index) = 0;
    // Selected item's index, or -1.
    virtual int Selection() const = 0;
    // Selects item i (-1 clears the selection); returns false when there is no item i.
    virtual bool SetSelection(int index) = 0;
};

}  // namespace vexmora
