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
        std::fprintf(stderr, "Broken: %s\n", qPrintable(broken));
        std::abort();
    }
    return 0;
}
