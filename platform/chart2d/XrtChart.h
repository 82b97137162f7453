#pragma once

#include "chart2d/XrtChartValues.h"
#include "chart2d/XrtData.h"
#include "chart2d/XrtLineStyle.h"
#include "chart2d/XrtProperty.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// The chart object: its property values, its data object, and the label and line style of
// each set. Texts are UTF-8. A setter answers false, and changes nothing, for a property that
// is not of its kind or a value the property cannot take.
//
// While repainting is on (property Repaint, on at first) every change tells the attached
// window to repaint; switching it back on does so once for all changes made meanwhile.
class XrtChart {
public:
    bool SetInt(XrtProperty id, int value);
    bool SetDouble(XrtProperty id, double value);
    bool SetPropString(XrtProperty id, const std::string& text); // X title and the fonts

    // Property Data: the chart keeps the object alive until it is given another one.
    void SetData(std::shared_ptr<const XrtData> data);
    const std::shared_ptr<const XrtData>& Data() const { return data_; }

    // Property FooterLines: an empty list hides the footer.
    void SetFooterLines(std::vector<std::string> lines);

    // Properties XGridStyle and YGridStyle: get the record, change it, set it back.
    std::optional<XrtLineStyle> GetGridStyle(XrtProperty id) const;
    bool SetGridStyle(XrtProperty id, const XrtLineStyle& style);

    void SetNthSetLabel(int set, const std::string& label);
    std::string NthSetLabel(int set) const;
    XrtLineStyle GetNthDataStyle(int set) const;
    void SetNthDataStyle(int set, const XrtLineStyle& style);

    const XrtChartValues& Values() const { return values_; }

    // The window that shows the chart; called after each change while repainting is on.
    void SetChangeListener(std::function<void()> listener) { changed_ = std::move(listener); }

private:
    void Changed() const;

    XrtChartValues values_;
    std::shared_ptr<const XrtData> data_;
    std::vector<std::string> labels_;
    std::vector<std::optional<XrtLineStyle>> dataStyles_;
    std::function<void()> changed_;
};

std::shared_ptr<XrtChart> XrtCreate();
