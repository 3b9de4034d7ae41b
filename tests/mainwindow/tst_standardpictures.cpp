// The standard pictures the main window shows from its first paint: the
// style's standard icons pixel for pixel, in every size, mode and pixel
// ratio, read without loading any image-format plugin.

#include "mainwindow/MainForm.h"
#include "mainwindow/StandardPictures.h"
#include "table/MeasureGridView.h"
#include "table/MeasureTable.h"
#include "table/RecordIntake.h"

#include <QAction>
#include <QApplication>
#include <QCommonStyle>
#include <QIcon>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QTest>
#include <QToolBar>

#include <link.h>

#include <cstring>

// Registers the enum with the meta-type system, so it can be a QTest data column and be read with
// QFETCH.
Q_DECLARE_METATYPE(QStyle::StandardPixmap)

namespace {

// The image-format plugins loaded into this process so far.
QStringList loadedImagePlugins() {
    QStringList found;
    // dl_iterate_phdr visits every shared object loaded into the process. The callback returns 0
    // to keep iterating and collects each path inside an imageformats directory, where Qt's image
    // plugins live.
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void* out) {
            if (info->dlpi_name && std::strstr(info->dlpi_name, "/imageformats/"))
                static_cast<QStringList*>(out)->append(QString::fromLocal8Bit(info->dlpi_name));
            return 0;
        },
        &found);
    return found;
}

QImage picture(const QIcon& icon, QSize size, QIcon::Mode mode, qreal ratio = 1.0) {
    // The pixmap at the given device pixel ratio, as an image so that pixels compare exactly.
    return icon.pixmap(size, ratio, mode).toImage();
}

QImage painted(const QIcon& icon, QSize size, QIcon::Mode mode) {
    // A 3-pixel transparent margin around the target rectangle lets the comparison also catch
    // where paint places the icon.
    QImage image(size + QSize(6, 6), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    icon.paint(&painter, QRect(QPoint(3, 3), size), Qt::AlignCenter, mode);
    return image;
}

// Shared by both comparison tests, so icon() and the style are checked against the same standard
// pixmaps.
void addPictureRows() {
    QTest::addColumn<QStyle::StandardPixmap>("standard");
    QTest::newRow("open") << QStyle::SP_DialogOpenButton;
    QTest::newRow("save") << QStyle::SP_DialogSaveButton;
    QTest::newRow("floppy disk") << QStyle::SP_DriveFDIcon;
    QTest::newRow("detailed view") << QStyle::SP_FileDialogDetailedView;
    QTest::newRow("contents view") << QStyle::SP_FileDialogContentsView;
    QTest::newRow("information view") << QStyle::SP_FileDialogInfoView;
    QTest::newRow("network drive") << QStyle::SP_DriveNetIcon;
    QTest::newRow("up") << QStyle::SP_ArrowUp;
    QTest::newRow("down") << QStyle::SP_ArrowDown;
    QTest::newRow("reload") << QStyle::SP_BrowserReload;
    QTest::newRow("extension arrow") << QStyle::SP_ToolBarHorizontalExtensionButton;
    // Not among the pictures: the style's own icon.
    QTest::newRow("warning (the style's)") << QStyle::SP_MessageBoxWarning;
}

void compareIcons(const QIcon& ours, const QIcon& reference) {
    QCOMPARE(ours.availableSizes(), reference.availableSizes());
    // Includes sizes smaller than, and not in the proportions of, any icon size, so scaling and
    // aspect handling are compared too.
    const QList<QSize> asked = {{5, 5},   {8, 5},   {16, 16}, {16, 10}, {22, 22},
                                {24, 24}, {32, 32}, {48, 48}, {64, 64}, {128, 128}};
    for (QSize size : asked) {
        for (QIcon::Mode mode : {QIcon::Normal, QIcon::Disabled, QIcon::Active}) {
            const QString where = QStringLiteral("%1x%2, mode %3")
                                      .arg(size.width())
                                      .arg(size.height())
                                      .arg(int(mode));
            // actualSize first, then the pixels at ratios 1 and 2, then painting through QPainter.
            QCOMPARE(ours.actualSize(size, mode), reference.actualSize(size, mode));
            for (qreal ratio : {1.0, 2.0}) {
                const QImage expected = picture(reference, size, mode, ratio);
                // A null reference would let a null result match, so the reference must exist.
                QVERIFY(!expected.isNull());
                // The message names size, mode and ratio. On failure the QTest macros return from
                // compareIcons, which ends the calling test, since nothing follows the call.
                QVERIFY2(picture(ours, size, mode, ratio) == expected,
                         qPrintable(where + QStringLiteral(", ratio %1").arg(ratio)));
            }
            QVERIFY2(painted(ours, size, mode) == painted(reference, size, mode),
                     qPrintable(where + QStringLiteral(", painted")));
        }
    }
}

} // namespace

class TestStandardPictures : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() {
        // The standard icons compared against are the style's own pictures,
        // whatever icon theme the machine has.
        QIcon::setThemeName(QStringLiteral("tavrin-test-no-such-theme"));
        QIcon::setFallbackThemeName(QStringLiteral("tavrin-test-no-such-theme"));
        // QApplication takes ownership of the style; StandardPictureStyle is built on Fusion.
        QApplication::setStyle(new StandardPictureStyle(QStringLiteral("Fusion")));
    }

    // First, before any standard icon of a plain style is drawn (those load
    // the image plugins): the main window is built as start-up builds it, and
    // its tool bar drawn.
    void mainWindowBuildsWithoutImagePlugins() {
        // Relies on QTest running slots in declaration order, with no standard icon drawn before
        // this test.
        QVERIFY(loadedImagePlugins().isEmpty());
        MeasureTable table;
        InitTable(table);
        MainForm form(new MeasureGridView(table));
        form.resize(1024, 700);
        // grab paints the tool bar, drawing every button's icon.
        QVERIFY(!form.Toolbar1->grab().isNull());
        for (QAction* button : form.ToolbarButtons) {
            // Separators have no picture to check.
            if (button->isSeparator())
                continue;
            for (QIcon::Mode mode : {QIcon::Normal, QIcon::Disabled})
                QVERIFY(!picture(button->icon(), {24, 24}, mode).isNull());
        }
        // Compared with an empty list, so a failure prints the plugin paths.
        QCOMPARE(loadedImagePlugins(), QStringList());
    }

    void iconIsTheStandardIcon_data() { addPictureRows(); }
    void iconIsTheStandardIcon() {
        QFETCH(QStyle::StandardPixmap, standard);
        // A plain QCommonStyle is the reference.
        const QCommonStyle style;
        compareIcons(StandardPictures::icon(standard, style), style.standardIcon(standard));
    }

    void styleGivesTheStandardIcon_data() { addPictureRows(); }
    void styleGivesTheStandardIcon() {
        QFETCH(QStyle::StandardPixmap, standard);
        // Built on Fusion, yet its icons must equal QCommonStyle's.
        const StandardPictureStyle ours(QStringLiteral("Fusion"));
        const QCommonStyle reference;
        compareIcons(ours.standardIcon(standard), reference.standardIcon(standard));
    }

    void toolbarButtonShowsItsPicture_data() {
        // index is the action's position in the tool bar, with 6 and 10 absent from the rows. key
        // is the action's data, which names the button independently of its position.
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QStyle::StandardPixmap>("standard");
        QTest::newRow("open") << 2 << "Open" << QStyle::SP_DialogOpenButton;
        QTest::newRow("save") << 3 << "Save" << QStyle::SP_DialogSaveButton;
        QTest::newRow("save as") << 4 << "SaveAs" << QStyle::SP_DriveFDIcon;
        QTest::newRow("print") << 5 << "Print" << QStyle::SP_FileDialogDetailedView;
        QTest::newRow("tolerance") << 7 << "TolSet" << QStyle::SP_FileDialogContentsView;
        QTest::newRow("print settings") << 8 << "PrintSet" << QStyle::SP_FileDialogInfoView;
        QTest::newRow("port") << 9 << "UartCom" << QStyle::SP_DriveNetIcon;
        QTest::newRow("upload") << 11 << "UpDataToPC" << QStyle::SP_ArrowUp;
        QTest::newRow("standard values") << 12 << "WriteStdValue" << QStyle::SP_ArrowDown;
        QTest::newRow("calibration") << 13 << "CorrectionButton" << QStyle::SP_BrowserReload;
    }
    void toolbarButtonShowsItsPicture() {
        QFETCH(int, index);
        QFETCH(QString, key);
        QFETCH(QStyle::StandardPixmap, standard);
        MeasureTable table;
        InitTable(table);
        MainForm form(new MeasureGridView(table));
        const QAction* button = form.toolbarButton(index);
        // toolbarButton yields null for an index without a button, which ends the test here.
        QVERIFY(button);
        QCOMPARE(button->data().toString(), key);
        const QCommonStyle style;
        // The normal and disabled pictures at 24 by 24 must equal the standard icon's.
        for (QIcon::Mode mode : {QIcon::Normal, QIcon::Disabled})
            QVERIFY(picture(button->icon(), {24, 24}, mode) ==
                    picture(style.standardIcon(standard), {24, 24}, mode));
    }
};

QTEST_MAIN(TestStandardPictures)
#include "tst_standardpictures.moc"
