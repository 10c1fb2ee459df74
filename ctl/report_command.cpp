/*
 * Collects the adapter report inside a COM session, adds a throughput run when a target is named,
 * and sends the result as one JSON text to standard output or a file. The collection has to come
 * first, because the link speed for the throughput part is taken from the samples it gathered. The
 * COM session is closed before the transfers begin. A failure ahead of the output step returns
 * kExitMeasureFailed without writing JSON.
 */
#include "ctl/report_command.h"

#include "ctl/adapter_access.h"
#include "ctl/console.h"
#include "ctl/throughput_command.h"
#include "model/report/collect_report.h"
#include "model/report/report_fields.h"
#include "model/report/report_file.h"
#include "framework/system/system_text.h"
#include "framework/system/text_conversion.h"

namespace {

constexpr int kReportSizeMb = 3;
constexpr int kReportPasses = 4;

// The speed of the only adapter that reports one: where several do, which one the target is
// reached through is not known.
std::optional<double> OnlyLinkSpeed(const Report& report) {
    std::optional<double> speed;
    int known = 0;
    for (const AdapterReport& entry : report.adapters) {
        if (!entry.statistics || entry.statistics->samples.empty()) continue;
        if (const auto adapterSpeed = LinkSpeedMbps(entry.statistics->samples.back().texts.lineSpeed)) {
            speed = adapterSpeed;
            ++known;
        }
    }
    // The count decides, not the value: with adapters at 1000 and 10000 Mbps, speed holds 10000
    // but known is 2, so nothing is returned.
    return known == 1 ? speed : std::nullopt;
}

}  // namespace

int RunReport(const CommandOptions& options) {
    Report report;
    {
        const ComSession com;
        std::string failure;
        if (!com.Ready()) return kExitMeasureFailed;
        if (!CollectReport(report, failure)) {
            ReportError(failure);
            return kExitMeasureFailed;
        }
    }
    if (!options.throughputTarget.empty()) {
        report.throughput = MeasureThroughput(options.throughputTarget, kReportSizeMb, kReportPasses, OnlyLinkSpeed(report));
        if (!report.throughput) return kExitMeasureFailed;
    }
    const std::string json = ReportJson(report);
    if (options.outputFile.empty()) return WriteOutput(json) ? kExitSuccess : kExitMeasureFailed;
    const DWORD error = WriteReportFile(WideFromUtf8(options.outputFile), json);
    if (error != ERROR_SUCCESS) {
        ReportError("the report could not be written to " + options.outputFile + ": " + SystemErrorText(error));
        return kExitMeasureFailed;
    }
    return kExitSuccess;
}
