#include "mainwindow/StandardPictures.h"

#include <QGuiApplication>
#include <QIconEngine>
#include <QImage>
#include <QImageReader>
#include <QPainter>
#include <QPixmap>
#include <QStyleOption>

#include <algorithm>
#include <array>
#include <map>

namespace {

struct Size {
    int width = 0; // 0: no image
    int height = 0;
    // Images are named by the larger of their sides.
    int named() const { return std::max(width, height); }
};

struct Picture {
    QStyle::StandardPixmap standard;
    const char* image;           // file name stem in Qt's common style images
    std::array<Size, 3> sizes{}; // the sizes the standard icon holds
};

// As the common style builds these standard icons.
constexpr std::array<Size, 3> ThreeSizes = {{{16, 16}, {32, 32}, {128, 128}}};
constexpr Picture Pictures[] = {
    {QStyle::SP_DialogOpenButton, "standardbutton-open", ThreeSizes},
    {QStyle::SP_DialogSaveButton, "standardbutton-save", ThreeSizes},
    {QStyle::SP_DriveFDIcon, "floppy", {{{16, 16}}}},
    {QStyle::SP_FileDialogDetailedView, "viewdetailed", ThreeSizes},
    {QStyle::SP_FileDialogContentsView, "filecontents", ThreeSizes},
    {QStyle::SP_FileDialogInfoView, "fileinfo", ThreeSizes},
    {QStyle::SP_DriveNetIcon, "networkdrive", {{{16, 16}}}},
    {QStyle::SP_ArrowUp, "up", ThreeSizes},
    {QStyle::SP_ArrowDown, "down", ThreeSizes},
    {QStyle::SP_BrowserReload, "refresh", {{{24, 24}, {32, 32}}}},
    {QStyle::SP_ToolBarHorizontalExtensionButton, "toolbar-ext-h", {{{8, 5}, {16, 10}, {32, 20}}}},
};

constexpr const Picture* find(QStyle::StandardPixmap standard) {
    for (const Picture& p : Pictures) {
        if (p.standard == standard)
            return &p;
    }
    return nullptr;
}

QString imagePath(const Picture& picture, Size size) {
    return QStringLiteral(":/qt-project.org/styles/commonstyle/images/%1-%2.png")
        .arg(QLatin1String(picture.image))
        .arg(size.named());
}

// PNG only: a reader left to guess the format first asks every image-format
// plugin, loading each of them.
void readAsPng(QImageReader& reader) {
    reader.setFormat("png");
    reader.setAutoDetectImageFormat(false);
}

QImage readPng(const QString& path) {
    QImageReader reader(path);
    readAsPng(reader);
    QImage image;
    reader.read(&image);
    return image;
}

// A standard icon whose images are read only when a size is drawn, and then
// only the image that size is drawn from. It chooses that image as an icon of
// all its images does (the smallest whose area is at least the one asked
// for, else the largest) and draws it through an icon of that one image, so
// every size and mode looks as the full icon would.
class PictureEngine : public QIconEngine {
public:
    explicit PictureEngine(const Picture& picture) : picture_(picture) {}

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return imageFor(size).pixmap(size, mode, state);
    }
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return imageFor(size).actualSize(size, mode, state);
    }
    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode,
               QIcon::State state) override {
        // As an icon of images paints: the pixmap for the device's pixels,
        // drawn into `rect`.
        const qreal ratio =
            painter->device() ? painter->device()->devicePixelRatio() : qApp->devicePixelRatio();
        const QSize pixels = rect.size() * ratio;
        painter->drawPixmap(rect, imageFor(pixels).pixmap(pixels, mode, state));
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override {
        QList<QSize> sizes;
        if (mode != QIcon::Normal || state != QIcon::Off)
            return sizes; // only normal images are held; the others are made from them
        for (Size size : picture_.sizes) {
            if (size.width > 0)
                sizes << QSize(size.width, size.height);
        }
        return sizes;
    }
    QString key() const override { return QStringLiteral("TavrinStandardPicture"); }
    QIconEngine* clone() const override { return new PictureEngine(*this); }

private:
    int chosenImage(const QSize& asked) const {
        const qint64 area = qint64(asked.width()) * asked.height();
        int smallestLarger = -1;
        int largest = -1;
        for (int i = 0; i < int(picture_.sizes.size()); ++i) {
            const Size size = picture_.sizes[size_t(i)];
            if (size.width <= 0)
                continue;
            const qint64 a = qint64(size.width) * size.height;
            if (a >= area && (smallestLarger < 0 || a < areaOf(smallestLarger)))
                smallestLarger = i;
            if (largest < 0 || a > areaOf(largest))
                largest = i;
        }
        return smallestLarger >= 0 ? smallestLarger : largest;
    }
    qint64 areaOf(int image) const {
        const Size size = picture_.sizes[size_t(image)];
        return qint64(size.width) * size.height;
    }
    const QIcon& imageFor(const QSize& asked) {
        const int image = chosenImage(asked);
        auto it = images_.find(image);
        if (it == images_.end()) {
            QIcon one;
            one.addPixmap(
                QPixmap::fromImage(readPng(imagePath(picture_, picture_.sizes[size_t(image)]))));
            it = images_.emplace(image, one).first;
        }
        return it->second;
    }

    const Picture& picture_;
    std::map<int, QIcon> images_; // by index in picture_.sizes, as read
};

bool hasAllImages(const Picture& picture) {
    for (Size size : picture.sizes) {
        if (size.width <= 0)
            continue;
        QImageReader reader(imagePath(picture, size));
        readAsPng(reader);
        if (reader.size() != QSize(size.width, size.height))
            return false;
    }
    return true;
}

} // namespace

namespace StandardPictures {

QIcon icon(QStyle::StandardPixmap picture, const QStyle& fallback) {
    const Picture* p = find(picture);
    if (!p || !hasAllImages(*p))
        return fallback.standardIcon(picture);
    return QIcon(new PictureEngine(*p));
}

} // namespace StandardPictures

QIcon StandardPictureStyle::standardIcon(StandardPixmap standardIcon, const QStyleOption* option,
                                         const QWidget* widget) const {
    // Right-to-left layouts have pictures of their own.
    const Qt::LayoutDirection direction =
        option ? option->direction : QGuiApplication::layoutDirection();
    if (direction == Qt::RightToLeft || !find(standardIcon))
        return QProxyStyle::standardIcon(standardIcon, option, widget);
    return StandardPictures::icon(standardIcon, *baseStyle());
}
