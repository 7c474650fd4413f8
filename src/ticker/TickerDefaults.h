#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace vexmora {

// Address of the news file on the maker's site, chosen when the program is built.
std::string NewsFileUrl();

// The tags the main window accepts, in this order.
std::vector<std::string> MainWindowTickerTags();

// The main window's ticker colours, 0x00BBGGRR: white text on pure red.
inline constexpr std::uint32_t kTickerTextColour = 0xFFFFFF;
inline constexpr std::uint32_t kTickerBackgroundColour = 0x0000FF;

}  // namespace vexmora
