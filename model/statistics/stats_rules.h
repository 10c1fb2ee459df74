#pragma once
// How a delivered property becomes a statistics text, and the query that asks for one class.
#include <string>

#include "model/statistics/stats_texts.h"

// Sets the field that the property's name (compared exactly, case included) feeds; other names change
// nothing. `valueText` is the value's narrow text.
void ApplyStatisticsProperty(const std::string& name, const std::string& valueText, StatsTexts& texts);

// A counter's running total as the driver reports it, never cut to 32 bits. A reading too large
// for 64 bits shows its number as the instrumentation wrote it, sign and digits, never wrapped.
std::string CounterText(const std::string& valueText);

// "select * from CLASS where InstanceName='...'", the name written as a WQL string literal.
std::string StatisticsQuery(const char* className, const std::string& instanceName);
