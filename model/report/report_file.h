#pragma once
// Saving a report: the whole document or nothing. A file of that name keeps its old content until
// the new one is complete, so a failure loses nothing.
#include <windows.h>

#include <string>

// ERROR_SUCCESS, or what the system reported.
DWORD WriteReportFile(const std::wstring& path, const std::string& text);
