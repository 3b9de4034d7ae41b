// The port list offers USB adapters by their stable by-id names.
#include "platform/SerialPortCatalog.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using SerialPortCatalog::Choice;
using SerialPortCatalog::SystemPort;

namespace {
// A stand-in for /dev: device files, and udev's by-id links to them.
struct DeviceFolder {
    // root owns the fake tree; dev() and byId() are its two subfolders, removed with it.
    QTemporaryDir root;
    QString dev() const { return root.filePath(QStringLiteral("dev")); }
    QString byId() const { return root.filePath(QStringLiteral("by-id")); }

    DeviceFolder() {
        QDir(root.path()).mkpath(QStringLiteral("dev"));
        QDir(root.path()).mkpath(QStringLiteral("by-id"));
        // Empty regular files stand in for the device nodes of four ports.
        for (const char* name : {"ttyUSB0", "ttyUSB1", "ttyACM0", "ttyS0"}) {
            QFile device(dev() + QLatin1Char('/') + QLatin1String(name));
            device.open(QIODevice::WriteOnly);
        }
    }
    // The adapter `link` now sits on `kernelName` (plugged in there).
    void plug(const QString& link, const QString& kernelName) {
        // The old link is removed first because QFile::link fails when the link name already
        // exists; this lets plug move an adapter to another port.
        QFile::remove(byId() + QLatin1Char('/') + link);
        // The relative target resolves from by-id to the sibling dev folder, so the link still
        // works wherever the temporary root lies.
        QFile::link(QStringLiteral("../dev/") + kernelName, byId() + QLatin1Char('/') + link);
    }
    SystemPort port(const QString& kernelName, const QString& description = {},
                    const QString& manufacturer = {}, const QString& serial = {}) const {
        // Fields are filled in order: kernel name, full device path, description, manufacturer,
        // serial.
        return {kernelName, dev() + QLatin1Char('/') + kernelName, description, manufacturer,
                serial};
    }
};

const QString Ftdi = QStringLiteral("usb-FTDI_FT232R_USB_UART_A50285BI-if00-port0");
const QString Acm = QStringLiteral("usb-Arduino_Uno_7573-if00");
} // namespace

class TestSerialPortCatalog : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void choices_data();
    void choices();
    void aStoredStableNameSurvivesAnotherSocket();
};

void TestSerialPortCatalog::choices_data() {
    QTest::addColumn<QString>("kernelName");
    QTest::addColumn<QStringList>("about"); // description, manufacturer, serial
    QTest::addColumn<QString>("link");      // by-id link to the port, or none
    QTest::addColumn<QString>("name");      // "<by-id>/..." stands for the by-id folder
    QTest::addColumn<QString>("label");
    // The label is the name, then in parentheses the kernel name and, after a colon, the non-empty
    // ones of description, manufacturer and serial joined by ", ".
    QTest::newRow("USB adapter with all it says of itself")
        << "ttyUSB0" << QStringList{"FT232R USB UART", "FTDI", "A50285BI"} << Ftdi
        << "<by-id>/" + Ftdi << "<by-id>/" + Ftdi + " (ttyUSB0: FT232R USB UART, FTDI, A50285BI)";
    QTest::newRow("adapter that says nothing")
        << "ttyACM0" << QStringList{"", "", ""} << Acm << "<by-id>/" + Acm
        << "<by-id>/" + Acm + " (ttyACM0)";
    QTest::newRow("only a manufacturer")
        << "ttyACM0" << QStringList{"", "Arduino", ""} << Acm << "<by-id>/" + Acm
        << "<by-id>/" + Acm + " (ttyACM0: Arduino)";
    // Without a link or any description, name and label are both the bare kernel name.
    QTest::newRow("built-in port: the kernel name as today")
        << "ttyS0" << QStringList{"", "", ""} << QString() << "ttyS0"
        << "ttyS0";
    // Without a link the kernel name serves as name, yet the description still adds the
    // parenthesised part.
    QTest::newRow("no stable link, but a description")
        << "ttyUSB1" << QStringList{"CP2102", "Silicon Labs", ""} << QString() << "ttyUSB1"
        << "ttyUSB1 (ttyUSB1: CP2102, Silicon Labs)";
}

void TestSerialPortCatalog::choices() {
    QFETCH(QString, kernelName);
    QFETCH(QStringList, about);
    QFETCH(QString, link);
    QFETCH(QString, name);
    QFETCH(QString, label);
    DeviceFolder devices;
    if (!link.isEmpty())
        devices.plug(link, kernelName);
    // Another adapter's link must not be taken for this port.
    devices.plug(QStringLiteral("usb-Other_Adapter-if00"), QStringLiteral("ttyUSB1") == kernelName
                                                               ? QStringLiteral("ttyS0")
                                                               : QStringLiteral("ttyUSB1"));
    const QList<Choice> found = SerialPortCatalog::choices(
        {devices.port(kernelName, about[0], about[1], about[2])}, devices.byId());
    QCOMPARE(found.size(), 1);
    const QString byId = devices.byId();
    // The placeholder is swapped for the temporary by-id path, which is known only at run time.
    QCOMPARE(found[0].name, QString(name).replace(QStringLiteral("<by-id>"), byId));
    QCOMPARE(found[0].label, QString(label).replace(QStringLiteral("<by-id>"), byId));
    // Without udev's folder every port keeps its kernel name.
    const QList<Choice> noUdev = SerialPortCatalog::choices(
        {devices.port(kernelName)}, devices.root.filePath(QStringLiteral("missing")));
    QCOMPARE(noUdev[0].name, kernelName);
}

void TestSerialPortCatalog::aStoredStableNameSurvivesAnotherSocket() {
    DeviceFolder devices;
    devices.plug(Ftdi, QStringLiteral("ttyUSB0"));
    // The name the catalog offers is the link path, which is what a setting would store.
    const QString before =
        SerialPortCatalog::choices({devices.port(QStringLiteral("ttyUSB0"))}, devices.byId())[0]
            .name;
    // Unplugged and plugged into another socket: the kernel counts on.
    devices.plug(Ftdi, QStringLiteral("ttyUSB1"));
    const QList<Choice> after = SerialPortCatalog::choices(
        {devices.port(QStringLiteral("ttyUSB1")), devices.port(QStringLiteral("ttyS0"))},
        devices.byId());
    // Choices come back in the order the ports were passed: ttyUSB1, then ttyS0.
    QCOMPARE(after.size(), 2);
    // The same link now resolves to ttyUSB1, so the stored name still finds the adapter; only the
    // kernel name in the label changes.
    QCOMPARE(after[0].name, before);
    QVERIFY(after[0].label.contains(QStringLiteral("(ttyUSB1")));
    QCOMPARE(after[1].name, QStringLiteral("ttyS0"));
}

QTEST_GUILESS_MAIN(TestSerialPortCatalog)
#include "tst_serialportcatalog.moc"
