#pragma once
// What the page loop hands to a page routine: the page number, the drawing rectangle
// in page units, the device's resolution and offsets, and the flag by which the page
// routine ends the job. The row pager lives here for the length of one job, so that
// printing page after page reads the rows once.

#include "core/output/PageLayout.h"

#include <QRect>

#include <memory>

namespace vel {

struct CPrintInfo {
    int m_nCurPage = 1;
    QRect m_rectDraw; // page units (1/160 inch), from (0, 0)
    bool m_bContinuePrinting = true;
    int lastPage = 0; // the last page, once the page routine has reached it
    PrintDeviceMetrics device;
    std::unique_ptr<RowPager> pager; // made by the first page of the job

    // Called by the page routine on the last page.
    void EndJob() {
        m_bContinuePrinting = false;
        lastPage = m_nCurPage;
    }
};

} // namespace vel
