// Writes the program's icon as PNG files of the hicolor sizes into the given folder, one
// sub-folder per size ("48/org.nalvoirc.NalvoIRC.png"), for installing.
#include <QDir>
#include <QImage>
#include <QPainter>
#include <cstdio>

#include "gui/app_icon.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fputs("usage: nalvo_icon_files FOLDER\n", stderr);
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    for (const int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
        QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        nalvo::paintAppIcon(painter, size);
        painter.end();
        const QString sizeFolder = folder + "/" + QString::number(size);
        if (!QDir().mkpath(sizeFolder) || !image.save(sizeFolder + "/org.nalvoirc.NalvoIRC.png")) {
            std::fprintf(stderr, "nalvo_icon_files: cannot write into %s\n",
                         qPrintable(sizeFolder));
            return 1;
        }
    }
    return 0;
}
