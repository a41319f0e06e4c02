// SPDX-FileCopyrightText: 2026 The Tonaro developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The latency figures of one device, shared by the device and the streams it
// opens, which write them from any thread (the audio callbacks included).
#pragma once

#include "SoundDevice.h"

#include <atomic>

class SoundLatencyRecord {
public:
    void SetReported(double dMs) { m_dReportedMs.store(dMs, std::memory_order_relaxed); }
    void SetMeasured(double dMs) { m_dMeasuredMs.store(dMs, std::memory_order_relaxed); }
    SoundLatency Get() const
    {
        return {m_dReportedMs.load(std::memory_order_relaxed), m_dMeasuredMs.load(std::memory_order_relaxed)};
    }

private:
    std::atomic<double> m_dReportedMs{-1.0};
    std::atomic<double> m_dMeasuredMs{-1.0};
};
