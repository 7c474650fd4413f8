#include "WidgetTestSupport.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QWidget>
#include <cstdlib>
#include <memory>

namespace vexmora::test {
namespace {

// One QApplication for the whole test program, made before the first test and gone after the
// last, as Qt wants it.
class QtEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        static int argc = 1;
        static char name[] = "widgets_tests";
        static char* argv[] = {name, nullptr};
        m_app = std::make_unique<QApplication>(argc, argv);
    }
    void TearDown() override { m_app.reset(); }

private:
    std::unique_ptr<QApplication> m_app;
};

const auto* const kEnvironment = ::testing::AddGlobalTestEnvironment(new QtEnvironment);

}  // namespace

QImage Render(QWidget& widget) {
    return widget.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

QImage RenderAndKeep(QWidget& widget, const QString& name) {
    QImage image = Render(widget);
    const QString folder = QStringLiteral(VEXMORA_TEST_OUTPUT "/widgets");
    QDir().mkpath(folder);
    image.save(folder + QLatin1Char('/') + name + QStringLiteral(".png"));
    return image;
}

bool Near(QRgb colour, int r, int g, int b, int tolerance) {
    return std::abs(qRed(colour) - r) <= tolerance && std::abs(qGreen(colour) - g) <= tolerance &&
           std::abs(qBlue(colour) - b) <= tolerance;
}

}  // namespace vexmora::test
