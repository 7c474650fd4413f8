#include "ticker/TickerDefaults.h"

namespace vexmora {

std::string NewsFileUrl() {
    return VEXMORA_NEWS_URL;
}

std::vector<std::string> MainWindowTickerTags() {
    return {"ALL", "WORDJONG", "WORD", "POGO"};
}

}  // namespace vexmora
