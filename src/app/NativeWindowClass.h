#pragma once

class QWidget;

namespace vexmora {

// Gives the top-level widget's native window the class name (on X11 both parts of WM_CLASS),
// creating the native window if needed. Does nothing where the platform has no such name.
void SetNativeWindowClass(QWidget& window, const char* className);

}  // namespace vexmora
