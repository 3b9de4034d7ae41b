// The libFuzzer entry of one target; TAVRIN_FUZZ_TARGET names it.
#include "FuzzTargets.h"

#include <QCoreApplication>

#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    // Some Qt classes want an application object; it lives until the end.
    static QCoreApplication application(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString broken = FuzzTargets::TAVRIN_FUZZ_TARGET(
        QByteArrayView(reinterpret_cast<const char*>(data), qsizetype(size)));
    if (!broken.isEmpty()) {
        // The sentence may quote the input's texts: control characters are
        // shown as \xNN so that the report stays readable.
        QByteArray shown;
        for (const char c : broken.toUtf8()) {
            if (quint8(c) < 0x20 || c == 0x7F)
                shown += "\\x" + QByteArray::number(quint8(c), 16).rightJustified(2, '0');
            else
                shown += c;
        }
        std::fprintf(stderr, "Broken: %s\n", shown.constData());
        std::abort();
    }
    return 0;
}
