#include "app/NativeWindowClass.h"

namespace vexmora {

// Builds without X11 have no window class to set.
void SetNativeWindowClass(QWidget&, const char*) {}

}  // namespace vexmora
