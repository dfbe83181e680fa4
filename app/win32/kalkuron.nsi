; The Kalkuron installer: for the user who runs it, with no administrator
; rights: the program, a Start Menu shortcut, an uninstaller, and an entry in
; the installed programs. /S installs and uninstalls silently.
;   makensis -DEXE=path\to\kalkuron.exe -DOUTFILE=setup.exe kalkuron.nsi
Unicode true
Target amd64-unicode
SetCompressor /SOLID lzma
RequestExecutionLevel user
ManifestDPIAware true

!include "MUI2.nsh"
!include "FileFunc.nsh"

!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Kalkuron"

Name "Kalkuron"
OutFile "${OUTFILE}"
InstallDir "$LOCALAPPDATA\Programs\Kalkuron"
BrandingText "Kalkuron 1.00"

VIProductVersion "1.0.0.0"
VIFileVersion "1.0.0.0"
VIAddVersionKey /LANG=1045 "ProductName" "Kalkuron"
VIAddVersionKey /LANG=1045 "ProductVersion" "1.00"
VIAddVersionKey /LANG=1045 "FileVersion" "1.00"
VIAddVersionKey /LANG=1045 "FileDescription" "Kalkuron 1.00 - instalator"
VIAddVersionKey /LANG=1045 "CompanyName" "Belwarek"
VIAddVersionKey /LANG=1045 "LegalCopyright" "© 2026 Belwarek"

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_FINISHPAGE_RUN "$INSTDIR\kalkuron.exe"
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "Polish"

Section
    SetShellVarContext current
    SetOutPath "$INSTDIR"
    File "/oname=kalkuron.exe" "${EXE}"
    WriteUninstaller "$INSTDIR\uninstall.exe"
    CreateShortcut "$SMPROGRAMS\Kalkuron.lnk" "$INSTDIR\kalkuron.exe"

    WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayName" "Kalkuron"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayVersion" "1.00"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "Publisher" "Belwarek"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\kalkuron.exe,0"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
    WriteRegStr HKCU "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
    WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoModify" 1
    WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoRepair" 1
    ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
    WriteRegDWORD HKCU "${UNINSTALL_KEY}" "EstimatedSize" $0
SectionEnd

Section "Uninstall"
    SetShellVarContext current
    Delete "$INSTDIR\kalkuron.exe"
    Delete "$INSTDIR\uninstall.exe"
    RMDir "$INSTDIR"
    Delete "$SMPROGRAMS\Kalkuron.lnk"
    DeleteRegKey HKCU "${UNINSTALL_KEY}"
SectionEnd
