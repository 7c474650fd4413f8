#include "platform/fake/FakeWordList.h"

namespace vexmora {

FakeWordList::FakeWordList(std::vector<std::string> items) : m_items(std::move(items)) {}

void FakeWordList::Reset() {
    if (m_resetHook)
        m_resetHook();
    const std::lock_guard<std::mutex> lock(m_mutex);
    m_items.clear();
    m_selection = -1;
}

int FakeWordList::Count() const {
    const std::lock_guard<std::mutex> lock(m_mutex);
    return static_cast<int>(m_items.size());
}

int FakeWordList::TextLength(int index) const {
    const std::lock_guard<std::mutex> lock(m_mutex);
    return Valid(index) ? static_cast<int>(m_items[static_cast<std::size_t>(index)].size()) : -1;
}

std::string FakeWordList::Text(int index) const {
    const std::lock_guard<std::mutex> lock(m_mutex);
    return Valid(index) ? m_items[static_cast<std::size_t>(index)] : std::string();
}

int FakeWordList::InsertAt(int index, const std::string& text) {
    const std::lock_guard<std::mutex> lock(m_mutex);
    if (index == -1) {
        m_items.push_back(text);
        return static_cast<int>(m_items.size()) - 1;
    }
    if (index < 0 || index > static_cast<int>(m_items.size()))
        return -1;
    m_items.insert(m_items.begin() + index, text);
    if (m_selection >= index)
        ++m_selection;  // the selected item moved down one place
    return index;
}

int FakeWordList::DeleteAt(int index) {
    const std::lock_guard<std::mutex> lock(m_mutex);
    if (!Valid(index))
        return -1;
    m_items.erase(m_items.begin() + index);
    if (m_selection == index)
        m_selection = -1;
    else if (m_selection > index)
        --m_selection;
    return static_cast<int>(m_items.size());
}

int FakeWordList::Selection() const {
    const std::lock_guard<std::mutex> lock(m_mutex);
    return m_selection;
}

bool FakeWordList::SetSelection(int index) {
    const std::lock_guard<std::mutex> lock(m_mutex);
    if (index == -1) {
        m_selection = -1;
        return true;
    }
    if (!Valid(index))
        return false;
    m_selection = index;
    return true;
}

std::vector<std::string> FakeWordList::Items() const {
    const std::lock_guard<std::mutex> lock(m_mutex);
    return m_items;
}

void FakeWordList::SetItems(std::vector<std::string> items) {
    const std::lock_guard<std::mutex> lock(m_mutex);
    m_items = std::move(items);
    m_selection = -1;
}

void FakeWordList::SetResetHook(std::function<void()> hook) { m_resetHook = std::move(hook); }

}  // namespace vexmora
