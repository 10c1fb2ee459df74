#pragma once
// The program's automation identity. The NICStats identifiers appear only in registration script 105,
// written out there in the same digits.
#include <windows.h>

// {A9503401-C382-4C61-8686-65059344D507}
inline constexpr CLSID ProxyClassId = {0xA9503401, 0xC382, 0x4C61, {0x86, 0x86, 0x65, 0x05, 0x93, 0x44, 0xD5, 0x07}};
// {8A7F9EE8-49C3-4420-926D-804A0842AF6C}
inline constexpr IID ProxyDispatchId = {0x8A7F9EE8, 0x49C3, 0x4420, {0x92, 0x6D, 0x80, 0x4A, 0x08, 0x42, 0xAF, 0x6C}};
// {DB51704E-B951-40B6-ADD1-27F2768C6106}
inline constexpr CLSID NICStatsClassId = {0xDB51704E, 0xB951, 0x40B6, {0xAD, 0xD1, 0x27, 0xF2, 0x76, 0x8C, 0x61, 0x06}};
// {BCC02D3F-B7F4-45CC-9598-DF98C7D5F4D7}
inline constexpr GUID NICStatsTypeLibId = {0xBCC02D3F, 0xB7F4, 0x45CC, {0x95, 0x98, 0xDF, 0x98, 0xC7, 0xD5, 0xF4, 0xD7}};

inline constexpr char kProxyProgId[] = "Nimbel2.Application";
