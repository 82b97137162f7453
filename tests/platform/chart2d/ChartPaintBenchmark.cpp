/*
 * Times painting a chart of 480000 points into an 800 by 600 image. Chart and data are built once
 * before the loop, so the figure covers creating the painter and drawing.
 */
#include "chart2d/ChartPainter.h"
#include "platform/chart2d/SineWaveData.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <benchmark/benchmark.h>


namespace {

QGuiApplication& Application()
{
    // QGuiApplication keeps references to argc and argv, so they must live as long as it does.
    static int argc = 1;
    static char name[] = "chart2d_benchmark";
    static char* argv[] = {name, nullptr};
    // The platform plugin is chosen during construction, so the default must be set first.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    static QGuiApplication application(argc, argv);
    return application;
}

// The largest chart the view can make: 30000 points in 16 sets.
void PaintLargestChart(benchmark::State& state)
{
    Application();
    XrtChart chart;
    chart.SetData(SineWaveData(16, 30000));
    chart.SetDouble(XrtProperty::XMin, 1.0);
    chart.SetDouble(XrtProperty::XMax, 30000.0);
    chart.SetDouble(XrtProperty::YMin, -1.0);
    chart.SetDouble(XrtProperty::YMax, 1.0);
    chart.SetInt(XrtProperty::XGridDefault, 1);
    chart.SetInt(XrtProperty::YGridDefault, 1);
    QImage image(800, 600, QImage::Format_RGB32);
    for (auto _ : state) {
        QPainter painter(&image);
        ChartPainter(chart).Paint(painter, image.size());
    }
}

} // namespace

BENCHMARK(PaintLargestChart)->Unit(benchmark::kMillisecond);
