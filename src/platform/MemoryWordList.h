#pragma once

#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "platform/WordList.h"

namespace vexmora {

// The word list's model: a plain vector of texts behind a lock, safe to call from the engine's
// worker and the user-interface thread alike, with a list box's rules for indexes and the
// selection. The main window's list control shows one; tests and vexmora-cli use it alone.
class MemoryWordList final : public WordList {
public:
    MemoryWordList() = default;
    explicit MemoryWordList(std::vector<std::string> items);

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

    // For a view of the list. Every change (items or selection) counts up a version.
    // Runs after every change, outside the lock, on the thread that made it. Set before use.
    void SetChangeHook(std::function<void()> hook);
    // Copies the items into `items` (reusing its storage) and the selection into `selection`
    // in one step; the version they are.
    std::uint64_t CopyTo(std::vector<std::string>& items, int& selection) const;
    // The user selected item `index` (-1 none) on a view showing version `shownVersion`; ignored
    // when the list has changed since, as the index then refers to words no longer there.
    void SelectFromView(int index, std::uint64_t shownVersion);

private:
    bool Valid(int index) const { return index >= 0 && index < static_cast<int>(m_items.size()); }
    // Counts up the version, releases the lock and runs the change hook.
    void Changed(std::unique_lock<std::mutex>& lock);

    std::function<void()> m_resetHook;
    std::function<void()> m_changeHook;
    mutable std::mutex m_mutex;
    std::vector<std::string> m_items;  // guarded by m_mutex
    int m_selection = -1;              // guarded by m_mutex
    std::uint64_t m_version = 0;       // guarded by m_mutex
};

}  // namespace vexmora
