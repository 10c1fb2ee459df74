#include "ctl/report_command.h"

#include "ctl/adapter_access.h"
#include "ctl/console.h"
#include "report/collect_report.h"
#include "report/report_file.h"
#include "report/system_text.h"
#include "report/utf8_text.h"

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
        ReportError("the throughput test is not built yet");
        return kExitMeasureFailed;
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
