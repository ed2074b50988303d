#pragma once

// The main function of the benchmarks that measure real windows: offscreen,
// with any message box ending the run.

#include <benchmark/benchmark.h>

#include <QApplication>

#include "bench_support.h"

inline int runWidgetBenchmarks(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  bench::FailingMessages messages;
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
