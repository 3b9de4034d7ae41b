// data/AdjData.ini on any bytes: what reads must write back the same, and
// every coefficient the dialog would send must fit the frame.
#include "FuzzTargets.h"

#include "link/UartFrame.h"
#include "operations/AdjDataFile.h"
#include "operations/AdjustmentFactors.h"
#include "platform/TextCodePage.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

bool writeBytes(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
           file.write(bytes) == bytes.size();
}

bool sameData(const AdjData& a, const AdjData& b) {
    return a.coefficients == b.coefficients && a.anglePosition == b.anglePosition;
}

} // namespace

namespace FuzzTargets {

QString adjData(QByteArrayView input) {
    const QTemporaryDir folder;
    const QString path = QDir(folder.path()).filePath(QStringLiteral("AdjData.ini"));
    if (!writeBytes(path, input.toByteArray()))
        return QStringLiteral("cannot write the input file");

    for (const char* name : {"GBK", "windows-1252"}) {
        const TextCodePage codePage{QString::fromLatin1(name)};
        const std::optional<AdjData> data = AdjDataFile::read(path, codePage);
        if (!data)
            continue;
        // The dialog saves what it loaded; reading that back gives it again.
        const QString copy = QDir(folder.path()).filePath(QStringLiteral("copy.ini"));
        QString error;
        if (!AdjDataFile::write(copy, *data, codePage, &error))
            return QStringLiteral("%1: a file that reads cannot be written again: %2")
                .arg(codePage.name(), error);
        const std::optional<AdjData> again = AdjDataFile::read(copy, codePage);
        if (!again || !sameData(*again, *data))
            return QStringLiteral("%1: writing and reading changes the file's data")
                .arg(codePage.name());

        // A coefficient the dialog accepts goes out as 0 to 200 tenths.
        for (int factor = 0; factor < AdjustmentFactors::Count; ++factor) {
            const QString& text = data->coefficients[size_t(factor)];
            if (!AdjustmentFactors::isValidCoefficient(text))
                continue;
            const QByteArray frame =
                AdjustmentFactors::writeFrame(factor, data->anglePosition, text);
            if (frame.size() != 7 || quint8(frame[5]) > 200 ||
                quint8(frame[6]) != UartFrame::checksum(QByteArrayView(frame).first(6)))
                return QStringLiteral("the coefficient \"%1\" makes a wrong frame").arg(text);
        }
    }
    return {};
}

} // namespace FuzzTargets
