// Draws the running Lyapunov exponents of one run again and again as rows are
// added.  While the vertical scale stays the same only the label strip and the
// new pieces of the curves are drawn, so a long run is not slowed by its plot;
// many rows in one pixel column are drawn as one vertical stroke.
#pragma once

#include "CanvasTypes.h"
#include "NonlinearTypes.h"

#include <cstdint>
#include <vector>

class Canvas;

class SpectrumPlotter {
public:
    // Draws result into canvas, continuing the previous drawing of the same run
    // (a result with fewer rows or another size starts over).  bFinal adds the
    // dotted average lines.
    void Draw(Canvas& canvas, const SpectrumResult& result, bool bFinal);

    // Vertical scale of the last drawing (0 before the first).  A scale set here
    // counts as the previous drawing's: the next drawing with the same scale
    // clears only the label strip.
    double LastScale() const { return m_dLastScale; }
    void SetLastScale(double dScale) { m_dLastScale = dScale; }

private:
    void Restart(const SpectrumResult& result, CanvasSize size);
    void UpdateRange(const SpectrumResult& result);
    void UpdateAverages(const SpectrumResult& result);

    CanvasSize m_size;
    std::uint32_t m_nPlanned = 0;
    std::size_t m_nDimension = 0;
    std::uint32_t m_nRangeRows = 0;       // rows already taken into v_max and v_min
    double m_dMax = 0.0;
    double m_dMin = 0.0;
    double m_dLastScale = 0.0;
    std::uint32_t m_nDrawnRows = 0;       // rows whose curve pieces are on the canvas
    std::vector<CanvasPoint> m_aPen;      // per exponent: where its curve stopped
    std::uint32_t m_nSummedRows = 0;      // rows summed for the averages (from T' / 2)
    std::vector<double> m_aHalfSums;
};
