#pragma once

#include <string>
#include <vector>

#include "platform/WordList.h"

namespace vexmora::testing {

// A word list held in a vector, for the player's and the board reader's tests.
class VectorWordList final : public WordList {
public:
    explicit VectorWordList(std::vector<std::string> items = {}) : m_items(std::move(items)) {}

    void Reset() override {
        m_items.clear();
        m_selection = -1;
        ++m_resets;
    }
    int Count() const override { return static_cast<int>(m_items.size()); }
    int TextLength(int index) const override { return Has(index) ? static_cast<int>(m_items[index].size()) : -1; }
    std::string Text(int index) const override { return Has(index) ? m_items[index] : std::string(); }
    int InsertAt(int index, const std::string& text) override {
        if (index < 0 || index > Count()) index = Count();
        m_items.insert(m_items.begin() + index, text);
        return index;
    }
    int DeleteAt(int index) override {
        if (!Has(index)) return -1;
        m_items.erase(m_items.begin() + index);
        return Count();
    }
    int Selection() const override { return m_selection; }
    bool SetSelection(int index) override {
        if (index != -1 && !Has(index)) return false;
        m_selection = index;
        return true;
    }

    int Resets() const { return m_resets; }

private:
    bool Has(int index) const { return index >= 0 && index < Count(); }
    std::vector<std::string> m_items;
    int m_selection = -1;
    int m_resets = 0;
};

}  // namespace vexmora::testing
