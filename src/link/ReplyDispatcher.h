#pragma once

#include "link/InstrumentConfig.h"
#include "link/ReplyFlags.h"
#include "link/UartFrame.h"

#include <QByteArray>
#include <QByteArrayView>

#include <functional>

// Acts on one received burst: checks it as a frame (or a run of whole
// frames) and, for each reply the
// program understands, sets the reply flags, fills the instrument's
// configuration and hands readings and model names on. The receive path
// calls it for every burst it takes; it knows nothing of ports or timers.
class ReplyDispatcher {
public:
    struct Receivers {
        // A reply that ends a wait arrived: the reply timer must stop.
        std::function<void()> stopReplyTimer;
        // A reading: `fresh` for a measurement just taken, false for one
        // uploaded from the instrument's memory. Called before the flags
        // are set, so the row is filled when the waiting operation sees them.
        std::function<void(const UartFrame::Readings& tenths, bool fresh)> record;
        // The instrument named its model (raw 8-bit text).
        std::function<void(const QByteArray& rawName)> model;
    };

    ReplyDispatcher(ReplyFlags& flags, InstrumentConfig& config, Receivers receivers);

    // True when the burst was a reply the program acts on, or a run of
    // such replies (each acted on in its order); anything else changes
    // nothing.
    bool dispatch(QByteArrayView burst);

private:
    void act(const UartFrame::Reply& reply);
    void endWait();

    ReplyFlags& flags_;
    InstrumentConfig& config_;
    Receivers receivers_;
};
