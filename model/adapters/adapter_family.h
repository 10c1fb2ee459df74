#pragma once

// The family of the first table row whose identifier agrees with `pnpDeviceId` in its first 21
// characters, case-sensitively; null for an adapter of no supported family.
const char* IdentifyFamily(const char* pnpDeviceId);
