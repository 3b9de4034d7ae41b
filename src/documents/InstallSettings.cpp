#include "documents/InstallSettings.h"

#include "platform/TextCodePage.h"

#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStringDecoder>
#include <QStringList>
#include <QVariant>

namespace {

constexpr qint64 MaxFileSize = 1024 * 1024;

// QSettings reads almost anything as INI (it skips lines it does not
// understand, keeps the rest, reports a format error only for a broken
// section header, and only the first time a file is read in the process).
// A malformed file must not yield half its identities, so the file is checked
// here first: UTF-8 text without control characters, every line empty, a
// comment (';' or '#'), a section header "[...]" or a key "key=value" with
// balanced double quotes.
bool isWellFormedIni(const QByteArray& bytes) {
    QStringDecoder decoder(QStringDecoder::Utf8);
    const QString text = decoder.decode(bytes);
    if (decoder.hasError())
        return false;
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (QString line : lines) {
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        for (const QChar c : std::as_const(line)) {
            if (c.unicode() < 0x20 && c != QLatin1Char('\t'))
                return false;
        }
        line = line.trimmed();
        if (line.startsWith(QChar(0xFEFF))) // byte order mark
            line = line.mid(1).trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char(';')) ||
            line.startsWith(QLatin1Char('#')))
            continue;
        if (line.startsWith(QLatin1Char('['))) {
            if (!line.endsWith(QLatin1Char(']')) || line.size() < 3)
                return false;
            continue;
        }
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        if (equals <= 0 || line.left(equals).trimmed().isEmpty())
            return false;
        int quotes = 0;
        for (qsizetype i = equals + 1; i < line.size(); ++i) {
            if (line[i] == QLatin1Char('\\'))
                ++i; // an escaped character
            else if (line[i] == QLatin1Char('"'))
                ++quotes;
        }
        if (quotes % 2 != 0)
            return false;
    }
    return true;
}

// QSettings turns an unquoted value with commas into a list; join it back so
// that nothing is lost silently.
QString textValue(const QSettings& settings, const QString& key) {
    const QVariant value = settings.value(key);
    if (value.typeId() == QMetaType::QStringList)
        return value.toStringList().join(QLatin1Char(','));
    return value.toString();
}

} // namespace

InstallSettings InstallSettings::load(const QString& path) {
    InstallSettings result;
    const QFileInfo info(path);
    if (path.isEmpty() || !info.isFile() || !info.isReadable() || info.size() > MaxFileSize)
        return result;
    {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly) || !isWellFormedIni(file.read(MaxFileSize + 1)))
            return result; // unreadable or malformed: the defaults
    }

    QSettings settings(path, QSettings::IniFormat);
    if (settings.status() != QSettings::NoError)
        return result;

    const int count = settings.beginReadArray(QStringLiteral("FactoryMachines"));
    for (int i = 0; i < count; ++i) {
        settings.setArrayIndex(i);
        FactoryMachineIdentity identity{textValue(settings, QStringLiteral("DriveSerial")),
                                        textValue(settings, QStringLiteral("ComputerName"))};
        if (!identity.driveSerial.isEmpty())
            result.factoryMachines_.append(identity);
    }
    settings.endArray();

    const QString codePage = textValue(settings, QStringLiteral("Files/CodePage")).trimmed();
    if (!codePage.isEmpty() && TextCodePage(codePage).isValid())
        result.codePage_ = codePage;

    result.officeProgramFolder_ = textValue(settings, QStringLiteral("Office/ProgramFolder"));
    const QString reasons =
        textValue(settings, QStringLiteral("Records/ReasonsRequired")).trimmed();
    result.reasonsRequired_ = reasons.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0 ||
                              reasons == QLatin1String("1");
    return result;
}

bool InstallSettings::isFactoryMachine(const QString& driveSerial,
                                       const QString& computerName) const {
    if (driveSerial.isEmpty())
        return false;
    for (const FactoryMachineIdentity& identity : factoryMachines_) {
        if (identity.driveSerial.compare(driveSerial, Qt::CaseSensitive) == 0 &&
            identity.computerName.compare(computerName, Qt::CaseSensitive) == 0)
            return true;
    }
    return false;
}
