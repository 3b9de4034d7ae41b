#pragma once

#include <QByteArray>
#include <QString>

// Writes `bytes` to `path` so that an existing file is replaced only once
// the new one is completely written. Returns why it was not written, or an
// empty text when it was.
QString WriteFileAtomically(const QString& path, const QByteArray& bytes);
