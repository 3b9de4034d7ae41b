/*
 * Flags each chart point with the Nelson and Western Electric run rules it breaks. ApplyRules
 * first turns every point into a distance from the centre in units of sigma. It then walks the
 * points once, carrying run counters (same side, rising, falling, alternating, within and beyond
 * 1σ) from one point to the next. The zone rules look back over a short window through kOfM. Each
 * chosen rule that fires sets its bit in that point's PointFlags through set.
 */
#include "control/RunRules.h"

#include <cmath>
#include <limits>

namespace {
// Points in a row the run rules need.
constexpr int SameSideNelson = 9;
constexpr int SameSideWestern = 8;
constexpr int TrendPoints = 6;
constexpr int AlternatingPoints = 14;
constexpr int WithinOneSigma = 15;
constexpr int BeyondOneSigma = 8;

// Gives -1, 0 or +1, so a point exactly on the centre counts as being on neither side.
int signOf(double v) {
    return (v > 0) - (v < 0);
}

// Whether at least `needed` of the last `window` points up to i lie beyond
// `zone` on the side of point i, point i among them.
bool kOfM(std::span<const double> z, size_t i, int needed, int window, double zone) {
    // A point on the centre, or one not itself beyond the zone, cannot complete the pattern, so
    // its window is not counted at all.
    const int side = signOf(z[i]);
    if (side == 0 || z[i] * side <= zone)
        return false;
    int count = 0;
    // The window starts at max(0, i + 1 − window). For example, i = 1 with a window of 3 looks
    // only at points 0 and 1.
    for (size_t j = i + 1 >= size_t(window) ? i + 1 - size_t(window) : 0; j <= i; ++j)
        if (z[j] * side > zone)
            ++count;
    return count >= needed;
}

// Rule r goes to bit r − 1. A rule that is not chosen never sets its bit, even when its pattern is
// present.
void set(std::uint8_t& bits, int rule, bool on, bool fired) {
    if (on && fired)
        bits |= std::uint8_t(1u << (rule - 1));
}
} // namespace

RuleChoice RuleChoice::defaults() {
    RuleChoice c;
    // The array indices are rule numbers minus one, so this turns on Nelson 1, 2, 3 and 5.
    c.nelson[0] = c.nelson[1] = c.nelson[2] = c.nelson[4] = true;
    return c;
}

// Lists the Nelson bits first, then the Western Electric ones, each in rule order; the result is
// empty when no bit is set.
QString PointFlags::text() const {
    QStringList parts;
    for (int r = 1; r <= 8; ++r)
        if (nelson & (1u << (r - 1)))
            parts << QStringLiteral("N%1").arg(r);
    for (int r = 1; r <= 4; ++r)
        if (westernElectric & (1u << (r - 1)))
            parts << QStringLiteral("WE%1").arg(r);
    return parts.join(QLatin1Char(' '));
}

std::vector<PointFlags> ApplyRules(std::span<const double> points, double centre, double sigma,
                                   const RuleChoice& rules) {
    const size_t count = points.size();
    std::vector<PointFlags> flags(count);
    // Each point in units of sigma from the centre.
    std::vector<double> z(count);
    const double infinity = std::numeric_limits<double>::infinity();
    for (size_t i = 0; i < count; ++i) {
        const double off = points[i] - centre;
        // With no positive sigma, a point off the centre becomes ±infinity and so lies beyond
        // every zone on its side; a point on the centre stays 0.
        z[i] = sigma > 0 ? off / sigma : signOf(off) * infinity;
    }
    const auto& n = rules.nelson;
    const auto& we = rules.westernElectric;
    int sameSide = 0, rising = 0, falling = 0, alternating = 0, within = 0, beyond = 0;
    int lastStep = 0;
    for (size_t i = 0; i < count; ++i) {
        const int side = signOf(z[i]);
        // A point on the centre resets the run. A change of side restarts the count at 1.
        sameSide = side == 0 ? 0 : (i > 0 && side == signOf(z[i - 1]) ? sameSide + 1 : 1);
        // Runs of rising or falling steps: six points make five steps.
        const int step = i == 0 ? 0 : signOf(points[i] - points[i - 1]);
        // Six rising points make five rising steps, so rule 3 fires at rising ≥ TrendPoints − 1 =
        // 5; an equal step resets both runs.
        rising = step > 0 ? rising + 1 : 0;
        falling = step < 0 ? falling + 1 : 0;
        // An equal step breaks the alternation. A step opposite to the last one extends it, and
        // any other step restarts it at 1. Fourteen alternating points make thirteen steps.
        alternating = step == 0 ? 0 : (lastStep == -step ? alternating + 1 : 1);
        lastStep = step;
        within = std::abs(z[i]) < 1 ? within + 1 : 0;
        beyond = std::abs(z[i]) > 1 ? beyond + 1 : 0;

        PointFlags& f = flags[i];
        // Computed once and shared by the rules common to both sets: Nelson 1 and WE1, Nelson 5
        // and WE2, Nelson 6 and WE3.
        const bool outside = std::abs(z[i]) > 3;
        const bool twoOfThree = kOfM(z, i, 2, 3, 2);
        const bool fourOfFive = kOfM(z, i, 4, 5, 1);
        set(f.nelson, 1, n[0], outside);
        set(f.nelson, 2, n[1], sameSide >= SameSideNelson);
        set(f.nelson, 3, n[2], std::max(rising, falling) >= TrendPoints - 1);
        set(f.nelson, 4, n[3], alternating >= AlternatingPoints - 1);
        set(f.nelson, 5, n[4], twoOfThree);
        set(f.nelson, 6, n[5], fourOfFive);
        set(f.nelson, 7, n[6], within >= WithinOneSigma);
        set(f.nelson, 8, n[7], beyond >= BeyondOneSigma);
        set(f.westernElectric, 1, we[0], outside);
        set(f.westernElectric, 2, we[1], twoOfThree);
        set(f.westernElectric, 3, we[2], fourOfFive);
        set(f.westernElectric, 4, we[3], sameSide >= SameSideWestern);
    }
    return flags;
}
