// clang-format off
// Qt first: Xlib's macros (None, Bool, Status...) would break Qt's headers.
#include <QGuiApplication>
#include <QWidget>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
// clang-format on

#include "app/NativeWindowClass.h"

namespace vexmora {

void SetNativeWindowClass(QWidget& window, const char* className) {
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    if (!x11 || !x11->display())
        return;
    const auto id = static_cast<::Window>(window.winId());
    XClassHint hint;
    hint.res_name = const_cast<char*>(className);
    hint.res_class = const_cast<char*>(className);
    XSetClassHint(x11->display(), id, &hint);
    XFlush(x11->display());
}

}  // namespace vexmora
