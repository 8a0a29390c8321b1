// The selection of the train protection of a pass.
#include "driving/train_protection.h"

#include <cstdint>

#include "driving/lzb.h"
#include "driving/vigilance_magnets.h"

// Fills one LzbInputs from the drive state and hands it to LzbSupervision at most once a pass,
// either marked as tilting or for an LZB point, since tiltSupervision excludes lzbActive. On LZB
// the traction is derived after that call, so it follows the power setting as the call left it.
// Outside LZB the magnet step also takes the points beside the head, so the head needs a neighbour
// on both sides.
void TrainProtection(Route& route, const Loco& loco, TrainData& train, Drive& drive,
                     double brakeCurveDecel, double autoBrakeDecel) {
    Protection& p = drive.protection;
    LzbState& lzb = drive.lzb;
    DriverControls& c = drive.controls;
    const Motion& m = drive.motion;
    const std::int16_t head = m.headPoint;
    p.lzbActive = loco.hasLzb && route[head].lzb;
    p.tiltSupervision = loco.tilting && head > startStationPoint && !p.lzbActive;
    LzbInputs in{m.speedKmh,
                 head,
                 m.tailPoint,
                 train.maxSpeed,
                 train.lengthClass,
                 m.acceleration,
                 brakeCurveDecel,
                 autoBrakeDecel,
                 c.brakeApplication,
                 m.trainPosition,
                 false};
    if (p.tiltSupervision) {
        in.tilting = true;
        LzbSupervision(route, loco, lzb, c.brakeCommand, c.powerSetting, in);
        in.tilting = false;
    }
    if (p.lzbActive) {
        LzbSupervision(route, loco, lzb, c.brakeCommand, c.powerSetting, in);
        route[head].magnetMark = false;
        c.tractionActual = c.powerSetting * 10;
    } else {
        VigilanceMagnetStep(route[head], route[head - 1], route[head + 1], train, drive.magnets,
                            p.ackPressed, p.forcedBrake,
                            {drive.carried.frameDt, m.speedKmh, p.tiltSupervision});
        // Under tilting supervision LzbSupervision has just worked with this state, so it has to
        // last into the next pass.
        if (!p.tiltSupervision) {
            ResetLzbState(lzb, p.tiltSupervision, head);
            lzb.lzbPermittedSpeed = 0;
            lzb.lzbTargetSpeed = 0;
        }
    }
}
