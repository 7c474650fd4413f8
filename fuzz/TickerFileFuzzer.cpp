// Feeds arbitrary bytes to the news file parser and composes the ticker text from the result.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "ticker/TickerDefaults.h"
#include "ticker/TickerFile.h"
#include "ticker/TickerText.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace vexmora;
    const std::vector<TickerRecord> records =
        ParseTickerFile(std::string_view(reinterpret_cast<const char*>(data), size));
    static const std::vector<std::string> tags = MainWindowTickerTags();
    for (int counter : {0, 1, 1000})
        ComposeTickerText(records, tags, counter, TickerTime{2024, 6, 1, 12, 0, 0});
    return 0;
}
