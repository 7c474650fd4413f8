#pragma once

#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "platform/WordList.h"

namespace vexmora::test {

// The word list as an in-memory vector, safe to use from the worker and the test thread at once.
// onReset, when set, runs at the start of every Reset (outside the lock), so a test can hold the
// worker at a known point.
class MemoryWordList : public WordList {
public:
    void Reset() override {
        if (onReset)
            onReset();
        std::lock_guard lock(m_mutex);
        m_items.clear();
        m_selection = -1;
    }
    int Count() const override {
        std::lock_guard lock(m_mutex);
        return static_cast<int>(m_items.size());
    }
    int TextLength(int index) const override {
        std::lock_guard lock(m_mutex);
        return Has(index) ? static_cast<int>(m_items[static_cast<std::size_t>(index)].size()) : -1;
    }
    std::string Text(int index) const override {
        std::lock_guard lock(m_mutex);
        return Has(index) ? m_items[static_cast<std::size_t>(index)] : std::string();
    }
    int InsertAt(int index, const std::string& text) override {
        std::lock_guard lock(m_mutex);
        const int count = static_cast<int>(m_items.size());
        if (index < -1 || index > count)
            return -1;
        if (index == -1)
            index = count;
        m_items.insert(m_items.begin() + index, text);
        return index;
    }
    int DeleteAt(int index) override {
        std::lock_guard lock(m_mutex);
        if (!Has(index))
            return -1;
        m_items.erase(m_items.begin() + index);
        if (m_selection >= static_cast<int>(m_items.size()))
            m_selection = -1;
        return static_cast<int>(m_items.size());
    }
    int Selection() const override {
        std::lock_guard lock(m_mutex);
        return m_selection;
    }
    bool SetSelection(int index) override {
        std::lock_guard lock(m_mutex);
        if (index != -1 && !Has(index))
            return false;
        m_selection = index;
        return true;
    }

    std::vector<std::string> Items() const {
        std::lock_guard lock(m_mutex);
        return m_items;
    }
    void SetItems(std::vector<std::string> items) {
        std::lock_guard lock(m_mutex);
        m_items = std::move(items);
        m_selection = -1;
    }

    std::function<void()> onReset;

private:
    bool Has(int index) const { return index >= 0 && index < static_cast<int>(m_items.size()); }

    mutable std::mutex m_mutex;
    std::vector<std::string> m_items;
    int m_selection = -1;
};

}  // namespace vexmora::test
