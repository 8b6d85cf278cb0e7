/*
 * Creates the QApplication and returns 0 without starting an event loop.
 */
#include <QApplication>
int main(int argc, char** argv) { QApplication a(argc, argv); return 0; }
