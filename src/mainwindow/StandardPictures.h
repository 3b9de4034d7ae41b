#pragma once

#include <QIcon>
#include <QProxyStyle>

// Standard icons that the main window shows from its first paint (the tool
// bar's pictures, the menu bar's and tool bar's extension arrow): Qt's own
// pictures of them (the common style's PNG images compiled into Qt), every
// size the standard icon holds, read straight as PNG and only when a size is
// drawn. No icon theme is searched and no image-format plugin is loaded,
// which the first paint would otherwise wait for.
namespace StandardPictures {

// The icon of `picture`; `fallback`'s standard icon where Qt holds no image
// of it this way (or `picture` is not one of those above).
QIcon icon(QStyle::StandardPixmap picture, const QStyle& fallback);

} // namespace StandardPictures

// The application's style with the standard pictures above; everything else,
// and every other standard icon, is the base style's.
class StandardPictureStyle : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;

    QIcon standardIcon(StandardPixmap standardIcon, const QStyleOption* option = nullptr,
                       const QWidget* widget = nullptr) const override;
};
