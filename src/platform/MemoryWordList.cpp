#include "platform/MemoryWordList.h"

namespace vexmora {

MemoryWordList::MemoryWordList(std::vector<std::string> items) : m_items(std::move(items)) {}

void MemoryWordList::Changed(std::unique_lock<std::mutex>& lock) {
    ++m_version;
    lock.unlock();
    if (m_changeHook)
        m_changeHook();
}

void MemoryWordList::Reset() {
    if (m_resetHook)
        m_resetHook();
    std::unique_lock lock(m_mutex);
    m_items.clear();
    m_selection = -1;
    Changed(lock);
}

int MemoryWordList::Count() const {
    const std::lock_guard lock(m_mutex);
    return static_cast<int>(m_items.size());
}

int MemoryWordList::TextLength(int index) const {
    const std::lock_guard lock(m_mutex);
    return Valid(index) ? static_cast<int>(m_items[static_cast<std::size_t>(index)].size()) : -1;
}

std::string MemoryWordList::Text(int index) const {
    const std::lock_guard lock(m_mutex);
    return Valid(index) ? m_items[static_cast<std::size_t>(index)] : std::string();
}

int MemoryWordList::InsertAt(int index, const std::string& text) {
    std::unique_lock lock(m_mutex);
    const int count = static_cast<int>(m_items.size());
    if (index < -1 || index > count)
        return -1;
    const int at = index == -1 ? count : index;
    m_items.insert(m_items.begin() + at, text);
    // The selected word stays selected as the ones before it move down.
    if (m_selection >= at)
        ++m_selection;
    Changed(lock);
    return at;
}

int MemoryWordList::DeleteAt(int index) {
    std::unique_lock lock(m_mutex);
    if (!Valid(index))
        return -1;
    m_items.erase(m_items.begin() + index);
    if (m_selection == index)
        m_selection = -1;
    else if (m_selection > index)
        --m_selection;
    const int left = static_cast<int>(m_items.size());
    Changed(lock);
    return left;
}

int MemoryWordList::Selection() const {
    const std::lock_guard lock(m_mutex);
    return m_selection;
}

bool MemoryWordList::SetSelection(int index) {
    std::unique_lock lock(m_mutex);
    // Selecting past either end clears the selection, as a list box does, and reports failure:
    // reselecting the index of a word just removed from the end selects nothing.
    const bool valid = index == -1 || Valid(index);
    m_selection = valid ? index : -1;
    Changed(lock);
    return valid;
}

std::vector<std::string> MemoryWordList::Items() const {
    const std::lock_guard lock(m_mutex);
    return m_items;
}

void MemoryWordList::SetItems(std::vector<std::string> items) {
    std::unique_lock lock(m_mutex);
    m_items = std::move(items);
    m_selection = -1;
    Changed(lock);
}

void MemoryWordList::SetResetHook(std::function<void()> hook) {
    m_resetHook = std::move(hook);
}

void MemoryWordList::SetChangeHook(std::function<void()> hook) {
    m_changeHook = std::move(hook);
}

std::uint64_t MemoryWordList::CopyTo(std::vector<std::string>& items, int& selection) const {
    const std::lock_guard lock(m_mutex);
    items = m_items;
    selection = m_selection;
    return m_version;
}

void MemoryWordList::SelectFromView(int index, std::uint64_t shownVersion) {
    const std::lock_guard lock(m_mutex);
    if (shownVersion == m_version)
        m_selection = Valid(index) ? index : -1;
}

}  // namespace vexmora
