// Data files on a generated data set of 1,000,000 cases x 3 variables
// (Angles, Time, Label; about 23 MB as a version-2 file): reading, writing,
// sorting by one key, and inserting or deleting one row.
//
// The read benchmark reports the peak resident memory of the process while
// reading ("peak_rss_MB"; the kernel's high-water mark is reset before each
// read) and the growth over the memory in use before it ("read_rss_MB").
#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <fstream>
#include <memory>
#include <string>

#include "BenchData.h"
#include "model/AziFile.h"
#include "model/TAzi2Dat.h"
#include "model/TAziVariable.h"

namespace {

constexpr int kCases = 1000000;

// The generated file, written once per run.
const QString& GeneratedFile()
{
    static QTemporaryDir dir(QDir::tempPath() + "/azimara-filebench-XXXXXX");
    static const QString file = [] {
        const QString p = dir.filePath("generated.azi");
        auto data = BenchData::MixedData(kCases);
        BenchData::WriteDataFile(*data, p);
        return p;
    }();
    return file;
}

std::unique_ptr<TAzi2Dat> Load(const QString& file)
{
    auto data = std::make_unique<TAzi2Dat>();
    data->SetReadOnly(true);
    TAziDataHeader header;
    ReadAziFileHeader(file, header, true);
    ReadAziFile(*data, file, header);
    return data;
}

// A field of /proc/self/status in kB ("VmHWM", "VmRSS"); 0 when unknown.
long StatusKb(const std::string& field)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind(field + ":", 0) == 0)
            return std::stol(line.substr(field.size() + 1));
    return 0;
}

// Resets the peak resident size (VmHWM) to the current one.
void ResetPeak()
{
    std::ofstream("/proc/self/clear_refs") << "5";
}

void BM_ReadAziFile(benchmark::State& state)
{
    const QString& file = GeneratedFile();
    double peak = 0, growth = 0;
    for (auto _ : state) {
        state.PauseTiming();
        ResetPeak();
        const long before = StatusKb("VmRSS");
        state.ResumeTiming();
        auto data = Load(file);
        benchmark::DoNotOptimize(data->GetCaseCount());
        state.PauseTiming();
        peak = std::max(peak, StatusKb("VmHWM") / 1024.0);
        growth = std::max(growth, (StatusKb("VmHWM") - before) / 1024.0);
        data.reset();
        state.ResumeTiming();
    }
    state.counters["peak_rss_MB"] = peak;
    state.counters["read_rss_MB"] = growth;
    state.counters["file_MB"] = QFile(file).size() / 1048576.0;
}
BENCHMARK(BM_ReadAziFile)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_WriteAziFile(benchmark::State& state)
{
    const QString& file = GeneratedFile();
    auto data = Load(file);
    QTemporaryDir dir(QDir::tempPath() + "/azimara-filebench-XXXXXX");
    const QString target = dir.filePath("written.azi");
    for (auto _ : state)
        benchmark::DoNotOptimize(WriteAziFile(*data, target, 2));
    data->UnlockFile();
}
BENCHMARK(BM_WriteAziFile)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_SortByOneKey(benchmark::State& state)
{
    BenchData::Headless();
    const auto source = Load(GeneratedFile());
    const int key = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        TAzi2Dat data;
        data.Assign(*source);
        state.ResumeTiming();
        data.Sort(key, 0, -1, -1, true, true);
    }
    state.SetLabel(key == 1 ? "by Angles" : key == 2 ? "by Time" : "by Label");
}
BENCHMARK(BM_SortByOneKey)->Arg(1)->Arg(3)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_InsertOneRow(benchmark::State& state)
{
    BenchData::Headless();
    auto data = Load(GeneratedFile());
    for (auto _ : state) {
        data->InsertRows(kCases / 2, 1);
        state.PauseTiming();
        data->DeleteRows(kCases / 2, 1);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_InsertOneRow)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_DeleteOneRow(benchmark::State& state)
{
    BenchData::Headless();
    auto data = Load(GeneratedFile());
    for (auto _ : state) {
        data->DeleteRows(kCases / 2, 1);
        state.PauseTiming();
        data->InsertRows(kCases / 2, 1);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_DeleteOneRow)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
