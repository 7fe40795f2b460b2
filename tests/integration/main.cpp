#include <gtest/gtest.h>
#include <QCoreApplication>

// Real sockets need a Qt event loop; tests spin it with QCoreApplication::processEvents.
int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
