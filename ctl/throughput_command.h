#pragma once
#include <optional>

#include "ctl/command_line.h"
#include "model/report/report_model.h"

// Copies to and from the target; the passes, their mean and spread and the share of the link.
int RunThroughput(const CommandOptions& options);

// The run itself, for the report as well; nothing (reported) when it could not be completed.
std::optional<ThroughputRun> MeasureThroughput(const std::string& target, int sizeMb, int passes,
                                               const std::optional<double>& linkSpeedMbps);
