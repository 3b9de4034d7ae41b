#pragma once

#include "link/ToolsForm.h"

#include <QElapsedTimer>
#include <QList>
#include <QObject>

// When the program sent each frame, taken where it sends it: a retry's
// distance from the send before it is what the program decided, whatever
// the simulator's own reading of the line adds.
class SendTimes {
public:
    // What a busy machine may add to a timer of the program before a late
    // retry is felt as one.
    static constexpr double SchedulingSlackMs = 250;

    explicit SendTimes(ToolsForm& tools) {
        clock_.start();
        QObject::connect(&tools, &ToolsForm::frameSent, &context_, [this](const QByteArray& f) {
            if (f.size() > 2)
                sent_.append({quint8(f[2]), clock_.nsecsElapsed() / 1e6});
        });
    }

    // The moments (ms) frames with `code` were sent, in order.
    QList<double> of(quint8 code) const {
        QList<double> times;
        for (const Sent& s : sent_)
            if (s.code == code)
                times.append(s.ms);
        return times;
    }
    // The distances between consecutive sends of frames with `code`.
    QList<double> gaps(quint8 code) const {
        const QList<double> t = of(code);
        QList<double> d;
        for (qsizetype i = 1; i < t.size(); ++i)
            d.append(t[i] - t[i - 1]);
        return d;
    }

private:
    struct Sent {
        quint8 code;
        double ms;
    };
    QElapsedTimer clock_;
    QObject context_;
    QList<Sent> sent_;
};
