#include "platform/AtomicFileWrite.h"

#include <QCoreApplication>
#include <QSaveFile>

QString WriteFileAtomically(const QString& path, const QByteArray& bytes) {
    // Unbuffered, so that a short write (a full disk) shows in write()'s
    // count: a buffered QSaveFile commits a short flush as success.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return file.errorString();
    if (const qint64 written = file.write(bytes); written != bytes.size()) {
        const QString reason =
            written < 0 ? file.errorString()
                        : QCoreApplication::translate(
                              "Tavrin", "only %1 of %2 bytes could be written (is the disk full?)")
                              .arg(written)
                              .arg(bytes.size());
        file.cancelWriting();
        return reason;
    }
    if (!file.commit())
        return file.errorString();
    return QString();
}
