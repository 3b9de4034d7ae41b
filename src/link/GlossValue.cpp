#include "link/GlossValue.h"

#include <cfenv>
#include <cmath>

namespace GlossValue {

quint16 toTenths(double value) {
    // nearbyint rounds halves to even in the default rounding mode; the
    // product is computed first so that 95.5 gives 955 and 0.25 gives 2.
    const double tenths = std::nearbyint(value * 10.0);
    const long long whole = static_cast<long long>(tenths);
    return static_cast<quint16>(whole & 0xFFFF);
}

double fromTenths(quint16 tenths) {
    return tenths / 10.0;
}

bool fitsTenths(double value, double maxTenths) {
    if (!std::isfinite(value))
        return false;
    const double tenths = std::nearbyint(value * 10.0);
    return tenths >= 0.0 && tenths <= maxTenths;
}

} // namespace GlossValue
