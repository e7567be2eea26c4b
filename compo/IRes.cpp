/*
 * Loads the numbered pictures of the resource library as QImages and provides the pixel work done
 * on them: colour keys, resizing, greying, background filling and regions. LoadResBitmap is the
 * main path: it opens the library, finds the picture by name, makes its key colour see-through,
 * then resizes and greys it. LoadResGlyphPair builds on it to make a strip of two states. Colours
 * are compared as TColor and written as QRgb, with RgbToColor and ColorToRgb converting between
 * them. The library handle is the one piece of changing state kept between calls.
 */
#include "compo/IRes.h"

#include <QPainter>
#include <dlfcn.h>
#include <filesystem>
#include <set>
#include <stack>
#include <string>

// Indexed by TTavrikRes, so the order must match the enum: a name inserted in one place only would
// shift every later picture. The names double as file names; entry 1 is loaded from
// :/resmod/add_14x14.png.
const std::array<const char*, TavrikResCount> ResNames = {
    "",
    "add_14x14",
    "advanced_16x16",
    "alarm_16x16",
    "alarm_32x32",
    "alarm_gris_32x32",
    "antispam_16x16",
    "antispam_32x32",
    "antispam_gris_32x32",
    "antivirus_32x32",
    "antivirus_gris_32x32",
    "zel_16_16x16",
    "zel_16x16",
    "zel__32x32",
    "zel_gris_32x32",
    "authorized_senders_16x16",
    "authorized_servers_16x16",
    "bandwidth_32x32",
    "bandwidth_gris_32x32",
    "base64_16x16",
    "be_carefull_16x16",
    "blank_16x16",
    "bridge1_16x16",
    "cancel_16x16",
    "certificate_24x24",
    "certificate_32x16",
    "certificate_blue2_16x16",
    "certificate_blue_16x16",
    "certificate_blue_key_16x16",
    "certificate_letter_48x48",
    "certificate_properties_16x16",
    "certificate_properties_big_32x32",
    "certificate_red_16x16",
    "certificate_revoke_16x16",
    "certificate_revoke_32x16",
    "certificate_shade_16x16",
    "certificates_32x32",
    "certificates_grey_32x32",
    "checked_13x13",
    "chrono_32x32",
    "chrono_gris_32x32",
    "cle_12x12",
    "cle_16x16",
    "clear_32x16",
    "combo_14x14",
    "conf_logdesk_32x32",
    "config_alarm_32x32",
    "config_alarm_grey_32x32",
    "config_filtrage_32x32",
    "config_filtrage_grey_32x32",
    "config_filtrage_url_32x32",
    "config_filtrage_url_grey_32x32",
    "config_object_32x32",
    "config_object_grey_32x32",
    "config_reseau_32x32",
    "config_translation_address_32x32",
    "config_translation_address_grey_32x32",
    "config_vpn_32x32",
    "config_vpn_grey_32x32",
    "connect_32x32",
    "connect_firewall_32x32",
    "connect_firewall_grey_32x32",
    "connect_gris_32x32",
    "copy_16x16",
    "database_logdesk_32x32",
    "disconnect_32x32",
    "disconnect_firewall_32x32",
    "disconnect_firewall_grey_32x32",
    "disconnect_gris_32x32",
    "ellipsis_14x14",
    "engrenage_16x16",
    "engrenage_green_16x16",
    "engrenage_red_16x16",
    "events_16x16",
    "exit_16x16",
    "exit_16x16_clair",
    "export_32x16",
    "export_file_16x16",
    "extcertificates_32x32",
    "extcertificates_gris_32x32",
    "files_32x32",
    "files_gris_32x32",
    "files_logdesk_32x32",
    "filter_16x16",
    "filter_rules_32x32",
    "filter_rules_gris_32x32",
    "firewall_new_blue_74x32",
    "firewall_new_silver_74x32",
    "firewall_old_64x15",
    "firewall_refresh_16x16",
    "flag_red_16x16",
    "fondiconevierge_32x32",
    "forbidden_16x16",
    "gauge_blue_left1_7x14",
    "gauge_blue_left_7x14",
    "gauge_blue_left_jauge_7x14",
    "gauge_blue_middle_3x14",
    "gauge_blue_middle_jauge_3x14",
    "gauge_blue_right1_7x14",
    "gauge_blue_right_7x14",
    "gauge_blue_right_jauge_7x14",
    "gauge_transp_left_7x14",
    "gauge_transp_middle_3x14",
    "gauge_transp_right_7x14",
    "global_16x16",
    "graphics_logdesk_32x32",
    "grp_list_host_32x32",
    "grp_list_network_32x32",
    "grp_list_service_32x32",
    "grp_list_user_32x32",
    "high_encryption_12x12",
    "host_refresh_16x16",
    "hosts_gris_32x32",
    "hostsp_gris_32x32",
    "icon_logdesk_32x32",
    "import_16x16",
    "import_32x16",
    "information_16x16",
    "infos_16x16",
    "infos_32x32",
    "interrogation_12x12",
    "interrogation_16x16",
    "key_16x16",
    "led_black_12x12",
    "led_blue_12x12",
    "led_off_12x12",
    "led_off_32x32",
    "led_off_grey_32x32",
    "led_on_12x12",
    "led_warning_12x12",
    "led_yellow_12x12",
    "leds_diode_32x32",
    "leds_gris_32x32",
    "list_host_32x32",
    "list_network_32x32",
    "list_protocol_32x32",
    "list_service_32x32",
    "list_user_32x32",
    "log_refresh_16x16",
    "logs1_16x16",
    "logs2_16x16",
    "logs32_32x32",
    "logs_16x16",
    "logs_gris_32x32",
    "mail_28x28",
    "mail_32x32",
    "mails_16x15",
    "mails_16x16",
    "managerlaunch_400x300",
    "miscellaneous_logdesk_32x32",
    "modify_16x16",
    "modify_32x16",
    "monitorabout_236x218",
    "monitorlaunch_400x300",
    "nerworkp_16x16",
    "nerworkp_gris2_16x16",
    "nerworkp_gris_16x16",
    "tavrik_480x172",
    "tavrik_gris_h_476x216",
    "network2_fondblanc_16x16",
    "network2_fondblanc_gris_16x16",
    "network_16x16",
    "network__32x32",
    "network_fondblanc_16x16",
    "network_fondblanc_gris2_16x16",
    "network_fondblanc_gris_16x16",
    "network_gris_32x32",
    "networkd_16x16",
    "networkd_gris2_16x16",
    "networkd_gris_16x16",
    "networks_32x32",
    "networks_gris_32x32",
    "networksp_gris_32x32",
    "networkv_16x16",
    "networkv_gris2_16x16",
    "networkv_gris_16x16",
    "no_map_16x16",
    "node_collapse_16x16",
    "node_expand_16x16",
    "obj_any_16x16",
    "obj_groups_16x16",
    "obj_groups_gl_16x16",
    "obj_groups_global_16x16",
    "obj_groups_local_16x16",
    "obj_hosts_16x16",
    "obj_hosts_gl_16x16",
    "obj_hosts_global_16x16",
    "obj_hosts_local_16x16",
    "obj_missing_16x16",
    "obj_networks_16x16",
    "obj_networks_gl_16x16",
    "obj_networks_global_16x16",
    "obj_networks_local_16x16",
    "obj_none_16x16",
    "obj_protocoles_16x16",
    "obj_protocoles_gl_16x16",
    "obj_protocoles_global_16x16",
    "obj_protocoles_local_16x16",
    "obj_ranges_16x16",
    "obj_ranges_gl_16x16",
    "obj_ranges_global_16x16",
    "obj_ranges_local_16x16",
    "obj_servicegroup_16x16",
    "obj_servicegroup_gl_16x16",
    "obj_servicegroup_global_16x16",
    "obj_servicegroup_local_16x16",
    "obj_services_16x16",
    "obj_services_gl_16x16",
    "obj_services_global_16x16",
    "obj_services_local_16x16",
    "obj_usergroup_16x16",
    "obj_usergroup_gl_16x16",
    "obj_usergroup_global_16x16",
    "obj_usergroup_local_16x16",
    "obj_users_16x16",
    "obj_users_gl_16x16",
    "obj_users_global_16x16",
    "obj_users_local_16x16",
    "objects_16x16",
    "objet_gris_32x32",
    "ok_16x16",
    "op_different_16x16",
    "op_different_gris_16x16",
    "op_equal_16x16",
    "op_equal_gris_16x16",
    "op_greater_16x16",
    "op_greater_gris_16x16",
    "op_lesser_16x16",
    "op_lesser_gris_16x16",
    "open_file_16x16",
    "panel_big_16x16",
    "panel_min_16x16",
    "panel_std_16x16",
    "planete_16x16",
    "plugins_16x16",
    "pluginsprondrouge_16x16",
    "pluginsprondvert_16x16",
    "protocols_32x32",
    "protocols_gris_32x32",
    "proxies_32x32",
    "proxies_gris_32x32",
    "proxy_16x16",
    "qos_16x16",
    "raid16_16x16",
    "raid_32x32",
    "raid_gris_32x32",
    "raid_refresh_16x16",
    "rapport_16x16",
    "redresh_16x16",
    "refresh_16x16",
    "remove_14x14",
    "logdeskabout_236x218",
    "logdesklaunch_400x300",
    "roueprouge_16x16",
    "rouepvert_16x16",
    "round_button_down_432x432",
    "round_button_gold_432x432",
    "round_button_up_432x432",
    "send_16x16",
    "service_16x16",
    "services_gris_32x32",
    "servicesp_gris_32x32",
    "sheet_16x16",
    "slots_16x16",
    "sort_length_down_16x16",
    "statistics_32x32",
    "statistics_gris_32x32",
    "stats_logdesk_32x32",
    "supervise_ok_12x12",
    "swap_16x16",
    "swoosh_16x16",
    "swoosh_32x32",
    "swoosh_gris_32x32",
    "system_information_32x32",
    "system_information_gris_32x32",
    "translation_16x16",
    "translation__32x32",
    "translation_gris_32x32",
    "trash_32x16",
    "tunnel_2way_181x36",
    "tunnel_2way_secure_181x36",
    "unchecked_13x13",
    "url_16x16",
    "user_16x16",
    "user_red_16x16",
    "user_refresh_16x16",
    "users_32x32",
    "users_gris_32x32",
    "usersp_gris_32x32",
    "vpn_16x16",
    "vpn__32x32",
    "keelgate_small_64x15",
    "vpn_gris_32x32",
    "vpn_refresh_16x16",
    "warning_16x16",
    "web_32x32",
    "web_gris_32x32",
    "wizard_16x16",
    "wizard_backup_restore_160x320",
    "wizard_certificat_160x320",
    "wizard_default_picture_160x320",
    "wizard_save_restore_164x314",
    "wizard_update_160x320",
    "wizard_user_160x320",
    "wizard_vpn_164x314",
    "working00_16x16",
    "working01_16x16",
    "working02_16x16",
    "working03_16x16",
};

// Indexed by TResourcesSize. LoadResBitmap does not consult it for rsOrigin, which keeps the
// picture's own size.
const std::array<QSize, 4> ResSizes = { QSize(0, 0), QSize(32, 32), QSize(24, 24), QSize(16, 16) };

// TColor holds red in the low byte and blue in the third, the reverse of QRgb, and the alpha is
// dropped. Red 255, green 128, blue 0 is 0xFFFF8000 as QRgb and becomes 0x0080FF.
TColor RgbToColor(QRgb rgb)
{
    return static_cast<TColor>(qRed(rgb) | (qGreen(rgb) << 8) | (qBlue(rgb) << 16));
}

// Not to be confused with ColorToRGB, which it calls first and which differs only in case. The
// result is always opaque, since qRgb sets alpha to 255.
QRgb ColorToRgb(TColor color)
{
    const TColor rgb = ColorToRGB(color);
    return qRgb(rgb & 0xFF, (rgb >> 8) & 0xFF, (rgb >> 16) & 0xFF);
}

namespace {

// The one handle of the resource library, released when the library ends.
struct TResLibrary {
    // Null means not loaded; LoadResLibrary and FreeResLibrary both decide by it.
    void* handle = nullptr;
    ~TResLibrary() { FreeResLibrary(); }
};
TResLibrary resLibrary;

// Follows the link to the running executable, so the result does not depend on the working
// directory. If the link cannot be read, the current directory is used.
std::string ProgramFolder()
{
    std::error_code error;
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::string(".") : exe.parent_path().string();
}

TColor PixelColor(const QImage& image, int x, int y)
{
    return RgbToColor(image.pixel(x, y));
}

// The image must not be empty, or the pixel asked for lies outside it.
TColor BottomLeftColor(const QImage& image)
{
    return PixelColor(image, 0, image.height() - 1);
}

// Gives a null image for nrNone, for a number past the table and for a picture that is not found,
// so callers need one isNull test.
QImage LoadPicture(TTavrikRes index)
{
    if (index == nrNone || index >= TavrikResCount)
        return {};
    return QImage(QStringLiteral(":/resmod/%1.png").arg(QString::fromLatin1(ResNames[index]).toLower()));
}

} // namespace

QImage WithColorSeeThrough(const QImage& picture, QRgb colour)
{
    // The loop below reads each line as QRgb values, which needs this 32-bit format with plain,
    // not premultiplied, alpha.
    QImage copy = picture.convertToFormat(QImage::Format_ARGB32);
    if (qAlpha(colour) != 255)
        return copy; // a pixel of the picture's own see-through edge names no colour
    const QRgb clear = colour | 0xFF000000u;
    for (int y = 0; y < copy.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(copy.scanLine(y));
        // Alpha is forced to 255 on both sides of the comparison, so a half transparent pixel of
        // the same colour is cleared too: for key 0xFF00FF00, the pixel 0x8000FF00 becomes 0.
        for (int x = 0; x < copy.width(); ++x)
            if ((line[x] | 0xFF000000u) == clear)
                line[x] = 0;
    }
    return copy;
}

// Can be called repeatedly: an open library is kept, and after a failure the next call tries
// again.
bool LoadResLibrary()
{
    if (resLibrary.handle)
        return true;
    const std::string path = ProgramFolder() + "/resmod.so";
    // RTLD_NOW makes an unresolved symbol fail here rather than at a later call.
    resLibrary.handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    return resLibrary.handle != nullptr;
}

void FreeResLibrary()
{
    if (resLibrary.handle) {
        dlclose(resLibrary.handle);
        // Resetting the handle makes a second call do nothing and lets LoadResLibrary open the
        // library again.
        resLibrary.handle = nullptr;
    }
}

bool LoadResBitmap(
    TTavrikRes index, QImage* bitmap, TResourcesSize size, bool grayed, bool transparent, TColor transparentColor)
{
    // The result is not tested; whether LoadPicture finds the picture decides. On any failure the
    // caller's image is left untouched.
    LoadResLibrary();
    if (!bitmap)
        return false;
    QImage picture = LoadPicture(index);
    if (picture.isNull())
        return false;
    // The pictures keep their own see-through background. A glyph's see-through
    // colour is that of its bottom-left pixel: with Transparent the colour the
    // picture has there, otherwise the colour given (none: a colour no other
    // pixel has, so only that pixel). It is made see-through here, before any
    // smooth resize could blend it into its neighbours.
    picture = picture.convertToFormat(QImage::Format_ARGB32);
    const QPoint bottomLeft(0, picture.height() - 1);
    if (transparent) {
        picture = WithColorSeeThrough(picture, picture.pixel(bottomLeft));
    } else {
        if (transparentColor != clNone)
            picture = WithColorSeeThrough(picture, ColorToRgb(transparentColor));
        picture.setPixel(bottomLeft, qRgba(0, 0, 0, 0));
    }
    // A picture that already matches one side keeps its shape: a 32 x 16 one asked for at 16 x 16
    // stays 32 x 16.
    if (size != rsOrigin)
        ResizeBitmap(picture, ResSizes[size].width(), ResSizes[size].height(), true);
    if (grayed)
        GrayBitmap(picture);
    *bitmap = picture;
    return true;
}

// Puts the normal picture on the left and the disabled one on the right: two 16 x 16 pictures give
// 32 x 16 with the second at x 16. Height and format come from the normal one, so a taller
// disabled picture is cut off.
QImage GlyphStrip(const QImage& normal, const QImage& disabled)
{
    QImage strip(normal.width() * 2, normal.height(), normal.format());
    // A new QImage has undefined pixels, which would show wherever a smaller disabled picture
    // leaves a gap.
    strip.fill(Qt::transparent);
    QPainter painter(&strip);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(0, 0, normal);
    painter.drawImage(normal.width(), 0, disabled);
    return strip;
}

void LoadResGlyphPair(TTavrikRes index, QImage* bitmap, TResourcesSize size, bool transparent, TColor transparentColor)
{
    // Nothing is returned: after a failure the image simply still holds what it held before.
    if (!bitmap || !LoadResBitmap(index, bitmap, size, false, transparent, transparentColor))
        return;
    QImage grey = *bitmap;
    GrayBitmap(grey); // what is see-through stays so
    *bitmap = GlyphStrip(*bitmap, grey);
}

// The comparison ignores alpha, and replaced pixels become opaque. oldColor is compared as it
// stands, so it must be a plain RGB value, while newColor goes through ColorToRGB. The image needs
// a direct colour format, because setPixel takes a palette index in indexed ones.
void ReplaceColor(QImage* bitmap, TColor oldColor, TColor newColor)
{
    if (!bitmap)
        return;
    const QRgb replacement = ColorToRgb(newColor);
    for (int y = 0; y < bitmap->height(); ++y)
        for (int x = 0; x < bitmap->width(); ++x)
            if (PixelColor(*bitmap, x, y) == oldColor)
                bitmap->setPixel(x, y, replacement);
}

// Flood fills from the four corners, replacing the bottom-left pixel's colour. Areas of that
// colour enclosed by other pixels stay as they are, and so do areas joined only diagonally, since
// the fill spreads to the four direct neighbours.
void ReplaceBitmapBackground(QImage* bitmap, TColor color)
{
    if (!bitmap || bitmap->isNull())
        return;
    if (bitmap->format() != QImage::Format_ARGB32 && bitmap->format() != QImage::Format_RGB32)
        *bitmap = bitmap->convertToFormat(QImage::Format_RGB32);
    const TColor surface = BottomLeftColor(*bitmap);
    // Needed for more than speed: filled pixels must stop matching the old colour, or the loop
    // below would visit them for ever.
    if (surface == color)
        return;
    const QRgb fill = ColorToRgb(color);
    const int w = bitmap->width(), h = bitmap->height();
    // An explicit stack keeps a large background from exhausting the call stack, as recursion per
    // pixel could.
    std::stack<QPoint> todo;
    for (QPoint corner : { QPoint(0, 0), QPoint(w - 1, 0), QPoint(0, h - 1), QPoint(w - 1, h - 1) })
        todo.push(corner);
    while (!todo.empty()) {
        const QPoint p = todo.top();
        todo.pop();
        // Points are checked when taken off the stack, so neighbours can be pushed without
        // testing. Pixels pushed twice are dropped here, as they no longer have the old colour.
        if (p.x() < 0 || p.y() < 0 || p.x() >= w || p.y() >= h || PixelColor(*bitmap, p.x(), p.y()) != surface)
            continue;
        bitmap->setPixel(p, fill);
        todo.push(p + QPoint(1, 0));
        todo.push(p - QPoint(1, 0));
        todo.push(p + QPoint(0, 1));
        todo.push(p - QPoint(0, 1));
    }
}

void ResizeBitmap(QImage& graphic, int width, int height, bool stretch)
{
    // One matching side is enough to leave the image alone; both must differ before it is resized.
    if (graphic.width() == width || graphic.height() == height)
        return;
    QImage resized(width, height, graphic.hasAlphaChannel() ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    // Without stretch this white area is the whole result and the old content is dropped.
    resized.fill(Qt::white);
    if (stretch && !graphic.isNull()) {
        QPainter painter(&resized);
        // Source mode replaces the white together with its alpha; normal blending would let white
        // show through the see-through parts.
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(resized.rect(), graphic);
    }
    graphic = resized;
}

void GrayBitmap(QImage& bitmap)
{
    if (bitmap.isNull())
        return;
    if (bitmap.format() != QImage::Format_ARGB32 && bitmap.format() != QImage::Format_RGB32)
        bitmap = bitmap.convertToFormat(bitmap.hasAlphaChannel() ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    for (int y = 0; y < bitmap.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(bitmap.scanLine(y));
        for (int x = 0; x < bitmap.width(); ++x) {
            // Weights red, green and blue 3, 6 and 1 in whole tenths; the maximum is 2550, so grey
            // never exceeds 255.
            const int tenths = 3 * qRed(line[x]) + 6 * qGreen(line[x]) + qBlue(line[x]);
            int grey = tenths / 10;
            const int rest = tenths % 10;
            // Rounds to the nearest value, with halves going to the even one: 15 tenths give 2 and
            // 25 tenths also give 2.
            if (rest > 5 || (rest == 5 && grey % 2 == 1))
                ++grey;
            line[x] = qRgba(grey, grey, grey, qAlpha(line[x]));
        }
    }
}

// Uses the plain mean, cut to a whole number, instead of GrayBitmap's weights: pure red gives 85
// here and 76 there. The image ends up as RGB888, so any alpha is lost.
void GrayBitmapAverage(QImage& bitmap)
{
    if (bitmap.isNull())
        return;
    bitmap = bitmap.convertToFormat(QImage::Format_RGB888);
    for (int y = 0; y < bitmap.height(); ++y) {
        uchar* line = bitmap.scanLine(y);
        for (int x = 0; x < bitmap.width(); ++x) {
            // RGB888 stores three bytes per pixel. The sum is computed as int, so it does not wrap
            // at 255.
            uchar* p = line + 3 * x;
            const uchar grey = static_cast<uchar>((p[0] + p[1] + p[2]) / 3);
            p[0] = p[1] = p[2] = grey;
        }
    }
}

// Builds the region from runs one pixel high. In a row of five with clear pixels at 0 and 3, it
// adds x 1 with width 2 and x 4 with width 1. A null or empty image gives an empty region.
QRegion BitmapToRegion(const QImage* bitmap, TColor transparentColor)
{
    QRegion region;
    if (!bitmap || bitmap->isNull())
        return region;
    // Zero means "take the bottom-left colour", so black cannot be requested by its own value.
    const TColor clear = transparentColor == 0 ? BottomLeftColor(*bitmap) : transparentColor;
    for (int y = 0; y < bitmap->height(); ++y) {
        int x = 0;
        while (x < bitmap->width()) {
            while (x < bitmap->width() && PixelColor(*bitmap, x, y) == clear)
                ++x;
            const int start = x;
            while (x < bitmap->width() && PixelColor(*bitmap, x, y) != clear)
                ++x;
            // Clear pixels at the end of a row leave start at the width, and no empty rectangle is
            // added.
            if (x > start)
                region += QRect(start, y, x - start, 1);
        }
    }
    return region;
}

// Returns the lowest colour value that no pixel has: with 0 and 1 in use it gives 2. Alpha plays
// no part, and a missing or empty image gives 0.
TColor FindUnusedColor(const QImage* bitmap)
{
    if (!bitmap)
        return 0;
    std::set<TColor> used;
    for (int x = 0; x < bitmap->width(); ++x)
        for (int y = 0; y < bitmap->height(); ++y)
            used.insert(PixelColor(*bitmap, x, y));
    TColor color = 0;
    while (used.count(color))
        ++color;
    return color;
}
