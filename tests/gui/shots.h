#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QPainter>
#include <QPixmap>
#include <QWidget>

#include "test_paths.h"

namespace nalvo::test {

/// Saves a picture of a window into the shots folder, with the popups open over it (menus,
/// the quick switcher) painted where they stand, as the user sees them.
inline void saveShot(QWidget& window, const QString& name) {
    QCoreApplication::processEvents();  // layouts settle as they would on screen
    QPixmap shot = window.grab();
    QPainter painter(&shot);
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (top == &window || !top->isVisible() ||
            !(top->windowType() == Qt::Popup || top->windowType() == Qt::Tool))
            continue;
        painter.drawPixmap(top->geometry().topLeft() - window.geometry().topLeft(), top->grab());
    }
    painter.end();
    QDir().mkpath(NALVO_SHOT_DIR);
    EXPECT_TRUE(shot.save(QStringLiteral(NALVO_SHOT_DIR "/") + name)) << name.toStdString();
}

}  // namespace nalvo::test
