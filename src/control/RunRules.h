#pragma once

#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <span>
#include <vector>

// The run rules that tell a process out of control from its chart. A rule
// flags the point that completes its pattern and each further point while
// the pattern goes on; a point counted "beyond" a zone must itself lie
// beyond it, on the side the pattern is on.
//
// Nelson: 1 one point beyond 3σ; 2 nine in a row on one side of the centre;
// 3 six in a row steadily rising or falling; 4 fourteen in a row
// alternating up and down; 5 two of three beyond 2σ on one side; 6 four of
// five beyond 1σ on one side; 7 fifteen in a row within 1σ; 8 eight in a
// row beyond 1σ, either side.
// Western Electric: 1 one point beyond 3σ; 2 two of three beyond 2σ on one
// side; 3 four of five beyond 1σ on one side; 4 eight in a row on one side.
struct RuleChoice {
    std::array<bool, 8> nelson{};
    std::array<bool, 4> westernElectric{};

    // Nelson 1, 2, 3 and 5.
    static RuleChoice defaults();
    bool operator==(const RuleChoice&) const = default;
};

// The rules a point broke: bit r - 1 for rule r.
struct PointFlags {
    std::uint8_t nelson = 0;
    std::uint8_t westernElectric = 0;

    bool any() const { return nelson != 0 || westernElectric != 0; }
    bool operator==(const PointFlags&) const = default;
    // "N1 N5 WE2": the rule numbers beside a flagged point.
    QString text() const;
};

// The flags of every point against a centre line and the sigma of a point
// (the 1σ, 2σ and 3σ zones). With no sigma at all only the rules that do
// not measure zones can fire, and every point off the centre is beyond
// them.
std::vector<PointFlags> ApplyRules(std::span<const double> points, double centre, double sigma,
                                   const RuleChoice& rules);
