// The yardstick for start-up: the smallest Qt Widgets program that shows one
// window with a line of text. bench/startup.sh starts it beside esgotos.
#include <QApplication>
#include <QLabel>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QLabel window(QStringLiteral("Uma linha de texto"));
    window.setWindowTitle(QStringLiteral("Janela mínima"));
    window.resize(400, 120);
    window.show();
    return app.exec();
}
