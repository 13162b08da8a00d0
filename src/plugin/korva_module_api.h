#pragma once

// The module's whole outside interface: what a host program loads with dlopen/dlsym.
//
// Calling order: DBSyncXE once, SetEmpresa whenever the host's company changes,
// Ex_F_ParametrosVenda each time the user opens the screen, LibExit once before unloading.
// Every function runs on the host's user-interface thread.
//
// None of the functions returns a value and none lets an exception cross the C boundary.
// After every call the host must call KorvaUltimoErro(): null when the call succeeded,
// otherwise the message of its failure (Portuguese, ready to be shown; valid until the
// next call of any export).

#ifdef __cplusplus
extern "C" {
#endif

// placeholder1 and placeholder2 are never read. settings: "NAME=VALUE" lines ("SERVER NAME",
// "USER NAME", "PASSWORD", "DEFAULT COMPANY"; names in any case).
void DBSyncXE(void* placeholder1, void* placeholder2, const char* settings);
void SetEmpresa(double company);
// placeholder is never read; modal: 0 = non-modal, any other value = modal.
void Ex_F_ParametrosVenda(void* placeholder, unsigned char modal);
void LibExit(void);
const char* KorvaUltimoErro(void);
// Not part of the ERP's host contract: renders the list screen, the detail screen on each of
// its pages and the lookup dialog to PNG files in folder (created when missing), for a
// visual check without a display. Needs DBSyncXE first.
void KorvaCapturaTelas(const char* folder);

typedef void (*KorvaDBSyncXE)(void*, void*, const char*);
typedef void (*KorvaSetEmpresa)(double);
typedef void (*KorvaExParametrosVenda)(void*, unsigned char);
typedef void (*KorvaLibExit)(void);
typedef const char* (*KorvaUltimoErroFn)(void);
typedef void (*KorvaCapturaTelasFn)(const char*);

#ifdef __cplusplus
}
#endif
