#pragma once

#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "platform/WordList.h"

namespace vexmora {

// The word list as a plain vector of texts behind a lock, safe to call from the engine's worker
// and the user-interface thread alike.
class FakeWordList final : public WordList {
public:
    FakeWordList() = default;
    explicit FakeWordList(std::vector<std::string> items);

    void Reset() override;
    int Count() const override;
    int TextLength(int index) const override;
    std::string Text(int index) const override;
    int InsertAt(int index, const std::string& text) override;
    int DeleteAt(int index) override;
    int Selection() const override;
    bool SetSelection(int index) override;

    // A copy of every item, in order.
    std::vector<std::string> Items() const;
    // Replaces every item and clears the selection.
    void SetItems(std::vector<std::string> items);
    // Runs at the start of every Reset, outside the lock, so a test can hold the engine's worker
    // at a known point.
    void SetResetHook(std::function<void()> hook);

private:
    bool Valid(int index) const { return index >= 0 && index < static_cast<int>(m_items.size()); }

    std::function<void()> m_resetHook;
    mutable std::mutex m_mutex;
    std::vector<std::string> m_items;
    int m_selection = -1;
};

}  // namespace vexmora
