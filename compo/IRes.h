#pragma once

#include "commonlib/ZelColors.h"

#include <QImage>
#include <QRegion>
#include <array>
#include <cstdint>

// The pictures of the resource library "resmod", in ordinal order; forms store
// the identifiers, callers pass ordinals.
enum TTavrikRes : uint16_t {
    nrNone, nrAdd_14x14, nrAdvanced_16x16, nrAlarm_16x16, nrAlarm_32x32, nrAlarm_Gris_32x32,
    nrAntispam_16x16, nrAntispam_32x32, nrAntispam_Gris_32x32, nrAntivirus_32x32,
    nrAntivirus_Gris_32x32, nrZel_16_16x16, nrZel_16x16, nrZel__32x32, nrZel_Gris_32x32,
    nrAuthorized_Senders_16x16, nrAuthorized_Servers_16x16, nrBandwidth_32x32,
    nrBandwidth_Gris_32x32, nrBase64_16x16, nrBe_Carefull_16x16, nrBlank_16x16, nrBridge1_16x16,
    nrCancel_16x16, nrCertificate_24x24, nrCertificate_32x16, nrCertificate_Blue2_16x16,
    nrCertificate_Blue_16x16, nrCertificate_Blue_Key_16x16, nrCertificate_Letter_48x48,
    nrCertificate_Properties_16x16, nrCertificate_Properties_Big_32x32, nrCertificate_Red_16x16,
    nrCertificate_Revoke_16x16, nrCertificate_Revoke_32x16, nrCertificate_Shade_16x16,
    nrCertificates_32x32, nrCertificates_Grey_32x32, nrChecked_13x13, nrChrono_32x32,
    nrChrono_Gris_32x32, nrCle_12x12, nrCle_16x16, nrClear_32x16, nrCombo_14x14,
    nrConf_Logdesk_32x32, nrConfig_Alarm_32x32, nrConfig_Alarm_Grey_32x32, nrConfig_Filtrage_32x32,
    nrConfig_Filtrage_Grey_32x32, nrConfig_Filtrage_Url_32x32, nrConfig_Filtrage_Url_Grey_32x32,
    nrConfig_Object_32x32, nrConfig_Object_Grey_32x32, nrConfig_Reseau_32x32,
    nrConfig_Translation_Address_32x32, nrConfig_Translation_Address_Grey_32x32, nrConfig_Vpn_32x32,
    nrConfig_Vpn_Grey_32x32, nrConnect_32x32, nrConnect_Firewall_32x32,
    nrConnect_Firewall_Grey_32x32, nrConnect_Gris_32x32, nrCopy_16x16, nrDatabase_Logdesk_32x32,
    nrDisconnect_32x32, nrDisconnect_Firewall_32x32, nrDisconnect_Firewall_Grey_32x32,
    nrDisconnect_Gris_32x32, nrEllipsis_14x14, nrEngrenage_16x16, nrEngrenage_Green_16x16,
    nrEngrenage_Red_16x16, nrEvents_16x16, nrExit_16x16, nrExit_16x16_Clair, nrExport_32x16,
    nrExport_File_16x16, nrExtcertificates_32x32, nrExtcertificates_Gris_32x32, nrFiles_32x32,
    nrFiles_Gris_32x32, nrFiles_Logdesk_32x32, nrFilter_16x16, nrFilter_Rules_32x32,
    nrFilter_Rules_Gris_32x32, nrFirewall_New_Blue_74x32, nrFirewall_New_Silver_74x32,
    nrFirewall_Old_64x15, nrFirewall_Refresh_16x16, nrFlag_Red_16x16, nrFondiconevierge_32x32,
    nrForbidden_16x16, nrGauge_Blue_Left1_7x14, nrGauge_Blue_Left_7x14,
    nrGauge_Blue_Left_Jauge_7x14, nrGauge_Blue_Middle_3x14, nrGauge_Blue_Middle_Jauge_3x14,
    nrGauge_Blue_Right1_7x14, nrGauge_Blue_Right_7x14, nrGauge_Blue_Right_Jauge_7x14,
    nrGauge_Transp_Left_7x14, nrGauge_Transp_Middle_3x14, nrGauge_Transp_Right_7x14, nrGlobal_16x16,
    nrGraphics_Logdesk_32x32, nrGrp_List_Host_32x32, nrGrp_List_Network_32x32,
    nrGrp_List_Service_32x32, nrGrp_List_User_32x32, nrHigh_Encryption_12x12, nrHost_Refresh_16x16,
    nrHosts_Gris_32x32, nrHostsp_Gris_32x32, nrIcon_Logdesk_32x32, nrImport_16x16, nrImport_32x16,
    nrInformation_16x16, nrInfos_16x16, nrInfos_32x32, nrInterrogation_12x12, nrInterrogation_16x16,
    nrKey_16x16, nrLed_Black_12x12, nrLed_Blue_12x12, nrLed_Off_12x12, nrLed_Off_32x32,
    nrLed_Off_Grey_32x32, nrLed_On_12x12, nrLed_Warning_12x12, nrLed_Yellow_12x12,
    nrLeds_Diode_32x32, nrLeds_Gris_32x32, nrList_Host_32x32, nrList_Network_32x32,
    nrList_Protocol_32x32, nrList_Service_32x32, nrList_User_32x32, nrLog_Refresh_16x16,
    nrLogs1_16x16, nrLogs2_16x16, nrLogs32_32x32, nrLogs_16x16, nrLogs_Gris_32x32, nrMail_28x28,
    nrMail_32x32, nrMails_16x15, nrMails_16x16, nrManagerlaunch_400x300,
    nrMiscellaneous_Logdesk_32x32, nrModify_16x16, nrModify_32x16, nrMonitorabout_236x218,
    nrMonitorlaunch_400x300, nrNerworkp_16x16, nrNerworkp_Gris2_16x16, nrNerworkp_Gris_16x16,
    nrTavrik_480x172, nrTavrik_Gris_H_476x216, nrNetwork2_Fondblanc_16x16,
    nrNetwork2_Fondblanc_Gris_16x16, nrNetwork_16x16, nrNetwork__32x32, nrNetwork_Fondblanc_16x16,
    nrNetwork_Fondblanc_Gris2_16x16, nrNetwork_Fondblanc_Gris_16x16, nrNetwork_Gris_32x32,
    nrNetworkd_16x16, nrNetworkd_Gris2_16x16, nrNetworkd_Gris_16x16, nrNetworks_32x32,
    nrNetworks_Gris_32x32, nrNetworksp_Gris_32x32, nrNetworkv_16x16, nrNetworkv_Gris2_16x16,
    nrNetworkv_Gris_16x16, nrNo_Map_16x16, nrNode_Collapse_16x16, nrNode_Expand_16x16,
    nrObj_Any_16x16, nrObj_Groups_16x16, nrObj_Groups_Gl_16x16, nrObj_Groups_Global_16x16,
    nrObj_Groups_Local_16x16, nrObj_Hosts_16x16, nrObj_Hosts_Gl_16x16, nrObj_Hosts_Global_16x16,
    nrObj_Hosts_Local_16x16, nrObj_Missing_16x16, nrObj_Networks_16x16, nrObj_Networks_Gl_16x16,
    nrObj_Networks_Global_16x16, nrObj_Networks_Local_16x16, nrObj_None_16x16,
    nrObj_Protocoles_16x16, nrObj_Protocoles_Gl_16x16, nrObj_Protocoles_Global_16x16,
    nrObj_Protocoles_Local_16x16, nrObj_Ranges_16x16, nrObj_Ranges_Gl_16x16,
    nrObj_Ranges_Global_16x16, nrObj_Ranges_Local_16x16, nrObj_Servicegroup_16x16,
    nrObj_Servicegroup_Gl_16x16, nrObj_Servicegroup_Global_16x16, nrObj_Servicegroup_Local_16x16,
    nrObj_Services_16x16, nrObj_Services_Gl_16x16, nrObj_Services_Global_16x16,
    nrObj_Services_Local_16x16, nrObj_Usergroup_16x16, nrObj_Usergroup_Gl_16x16,
    nrObj_Usergroup_Global_16x16, nrObj_Usergroup_Local_16x16, nrObj_Users_16x16,
    nrObj_Users_Gl_16x16, nrObj_Users_Global_16x16, nrObj_Users_Local_16x16, nrObjects_16x16,
    nrObjet_Gris_32x32, nrOk_16x16, nrOp_Different_16x16, nrOp_Different_Gris_16x16,
    nrOp_Equal_16x16, nrOp_Equal_Gris_16x16, nrOp_Greater_16x16, nrOp_Greater_Gris_16x16,
    nrOp_Lesser_16x16, nrOp_Lesser_Gris_16x16, nrOpen_File_16x16, nrPanel_Big_16x16,
    nrPanel_Min_16x16, nrPanel_Std_16x16, nrPlanete_16x16, nrPlugins_16x16,
    nrPluginsprondrouge_16x16, nrPluginsprondvert_16x16, nrProtocols_32x32, nrProtocols_Gris_32x32,
    nrProxies_32x32, nrProxies_Gris_32x32, nrProxy_16x16, nrQos_16x16, nrRaid16_16x16, nrRaid_32x32,
    nrRaid_Gris_32x32, nrRaid_Refresh_16x16, nrRapport_16x16, nrRedresh_16x16, nrRefresh_16x16,
    nrRemove_14x14, nrLogdeskabout_236x218, nrLogdesklaunch_400x300, nrRoueprouge_16x16,
    nrRouepvert_16x16, nrRound_Button_Down_432x432, nrRound_Button_Gold_432x432,
    nrRound_Button_Up_432x432, nrSend_16x16, nrService_16x16, nrServices_Gris_32x32,
    nrServicesp_Gris_32x32, nrSheet_16x16, nrSlots_16x16, nrSort_Length_Down_16x16,
    nrStatistics_32x32, nrStatistics_Gris_32x32, nrStats_Logdesk_32x32, nrSupervise_Ok_12x12,
    nrSwap_16x16, nrSwoosh_16x16, nrSwoosh_32x32, nrSwoosh_Gris_32x32, nrSystem_Information_32x32,
    nrSystem_Information_Gris_32x32, nrTranslation_16x16, nrTranslation__32x32,
    nrTranslation_Gris_32x32, nrTrash_32x16, nrTunnel_2way_181x36, nrTunnel_2way_Secure_181x36,
    nrUnchecked_13x13, nrUrl_16x16, nrUser_16x16, nrUser_Red_16x16, nrUser_Refresh_16x16,
    nrUsers_32x32, nrUsers_Gris_32x32, nrUsersp_Gris_32x32, nrVpn_16x16, nrVpn__32x32,
    nrKeelgate_Small_64x15, nrVpn_Gris_32x32, nrVpn_Refresh_16x16, nrWarning_16x16, nrWeb_32x32,
    nrWeb_Gris_32x32, nrWizard_16x16, nrWizard_Backup_Restore_160x320, nrWizard_Certificat_160x320,
    nrWizard_Default_Picture_160x320, nrWizard_Save_Restore_164x314, nrWizard_Update_160x320,
    nrWizard_User_160x320, nrWizard_Vpn_164x314, nrWorking00_16x16, nrWorking01_16x16,
    nrWorking02_16x16, nrWorking03_16x16,
};
constexpr int TavrikResCount = 309;

// The resource name of each picture (its identifier without "nr", lower case);
// empty for nrNone.
extern const std::array<const char*, TavrikResCount> ResNames;

// Target size of a loaded picture; rsOrigin keeps the picture's own size.
enum TResourcesSize : uint8_t { rsOrigin, rs32x32, rs24x24, rs16x16 };
extern const std::array<QSize, 4> ResSizes;

// The no-colour value: where a transparent colour carries it, the loading
// functions choose a colour themselves.
constexpr TColor clNone = 0x1FFFFFFF;

// The colour of a pixel as the console family stores it, and back.
TColor RgbToColor(QRgb rgb);
QRgb ColorToRgb(TColor color);

// A copy of the picture in which every pixel of the colour is see-through.
QImage WithColorSeeThrough(const QImage& picture, QRgb colour);

// Loads the resource library from the program's folder when it is not loaded;
// a failure leaves it unloaded, and the next call tries again.
bool LoadResLibrary();
void FreeResLibrary();

// Loads picture index into bitmap. Transparent: the colour of the bottom-left
// pixel becomes see-through; otherwise the bottom-left pixel takes
// transparentColor (clNone: a colour no other pixel has), so a glyph drawn from
// it stays wholly opaque. False for a null bitmap or a failed load.
bool LoadResBitmap(TTavrikRes index, QImage* bitmap, TResourcesSize size, bool grayed, bool transparent,
                   TColor transparentColor);
// Loads picture index as a two-glyph strip: the picture, then its grey copy.
void LoadResGlyphPair(TTavrikRes index, QImage* bitmap, TResourcesSize size, bool transparent,
                      TColor transparentColor);

// Every pixel of oldColor becomes newColor.
void ReplaceColor(QImage* bitmap, TColor oldColor, TColor newColor);
// The background (the bottom-left pixel's colour) reachable from each corner
// becomes color.
void ReplaceBitmapBackground(QImage* bitmap, TColor color);
// Gives the picture the new size unless it already has the new width or the new
// height; stretched onto it with stretch, blank otherwise.
void ResizeBitmap(QImage& graphic, int width, int height, bool stretch);
// Grey by luminance: round(0.3 red + 0.6 green + 0.1 blue), half to even.
void GrayBitmap(QImage& bitmap);
// Grey by the truncated average of the three channels, 24 bits per pixel.
void GrayBitmapAverage(QImage& bitmap);
// The area of every pixel whose colour differs from transparentColor (0: the
// bottom-left pixel's colour); empty when there is none.
QRegion BitmapToRegion(const QImage* bitmap, TColor transparentColor);
// The smallest colour value that no pixel of the bitmap has (0 for null).
TColor FindUnusedColor(const QImage* bitmap);
