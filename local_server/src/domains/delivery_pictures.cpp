#include "domains/delivery_pictures.h"

#include <cairo.h>

#include <cmath>
#include <functional>

namespace zavo::server::delivery {

namespace {

cairo_status_t appendPictureBytes(void *closure, const unsigned char *data, unsigned int length)
{
    static_cast<std::string *>(closure)->append(reinterpret_cast<const char *>(data), length);
    return CAIRO_STATUS_SUCCESS;
}

std::string drawnPng(int width, int height, const std::function<void(cairo_t *)> &draw)
{
    cairo_surface_t *surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
    cairo_t *cr = cairo_create(surface);
    draw(cr);
    cairo_destroy(cr);
    std::string png;
    cairo_surface_write_to_png_stream(surface, appendPictureBytes, &png);
    cairo_surface_destroy(surface);
    return png;
}

void parcel(cairo_t *cr, double x, double y, double w, double h, double shade)
{
    cairo_set_source_rgb(cr, 0.78 * shade, 0.60 * shade, 0.38 * shade);
    cairo_rectangle(cr, x, y, w, h);
    cairo_fill_preserve(cr);
    cairo_set_source_rgb(cr, 0.45, 0.32, 0.18);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    // The tape across the lid.
    cairo_set_source_rgb(cr, 0.90, 0.84, 0.66);
    cairo_rectangle(cr, x + w / 2 - 8, y, 16, h);
    cairo_fill(cr);
}

} // namespace

std::string signaturePng(const std::string &signer)
{
    // The same signer always signs alike.
    const std::size_t seed = std::hash<std::string>{}(signer);
    return drawnPng(360, 150, [&](cairo_t *cr) {
        cairo_scale(cr, 0.75, 0.75);
        cairo_set_source_rgb(cr, 1, 1, 1);
        cairo_paint(cr);
        cairo_set_source_rgb(cr, 0.09, 0.16, 0.42);
        cairo_set_line_width(cr, 3.2);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        double x = 40;
        cairo_move_to(cr, x, 120);
        for (int loop = 0; loop < 7; ++loop) {
            const double rise = 30 + double((seed >> (loop * 3)) % 50);
            cairo_curve_to(cr, x + 10, 120 - rise, x + 40, 120 - rise, x + 30, 125);
            cairo_curve_to(cr, x + 25, 140, x + 45, 135, x + 55, 110);
            x += 52;
        }
        cairo_stroke(cr);
        // The underline flourish.
        cairo_move_to(cr, 50, 160);
        cairo_curve_to(cr, 160, 145, 300, 175, 440, 150);
        cairo_stroke(cr);
    });
}

std::string parcelPhotoPng(const std::string &caption, int variant, bool damaged)
{
    // Drawn on a 640 x 480 plan, kept at 480 x 360: the seeding stays quick.
    return drawnPng(480, 360, [&](cairo_t *cr) {
        cairo_scale(cr, 0.75, 0.75);
        // A loading bay: a grey wall, a concrete floor, a door.
        cairo_set_source_rgb(cr, 0.62, 0.66, 0.70);
        cairo_paint(cr);
        cairo_set_source_rgb(cr, 0.48, 0.47, 0.45);
        cairo_rectangle(cr, 0, 320, 640, 160);
        cairo_fill(cr);
        cairo_set_source_rgb(cr, 0.30 + 0.1 * (variant % 3), 0.38, 0.52);
        cairo_rectangle(cr, 380, 60, 200, 260);
        cairo_fill(cr);
        // A pallet of parcels.
        cairo_set_source_rgb(cr, 0.55, 0.42, 0.26);
        cairo_rectangle(cr, 80, 330, 260, 22);
        cairo_fill(cr);
        const int rows = 2 + variant % 2;
        for (int row = 0; row < rows; ++row)
            for (int col = 0; col < 3; ++col)
                parcel(cr, 90 + col * 82, 250 - row * 80, 78, 78, 1.0 - 0.06 * ((row + col) % 3));
        if (damaged) {
            cairo_set_source_rgb(cr, 0.86, 0.15, 0.15);
            cairo_set_line_width(cr, 10);
            cairo_move_to(cr, 90, 250);
            cairo_line_to(cr, 168, 328);
            cairo_move_to(cr, 168, 250);
            cairo_line_to(cr, 90, 328);
            cairo_stroke(cr);
        }
        cairo_set_source_rgba(cr, 0, 0, 0, 0.55);
        cairo_rectangle(cr, 0, 430, 640, 50);
        cairo_fill(cr);
        cairo_set_source_rgb(cr, 1, 1, 1);
        cairo_select_font_face(cr, "sans-serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
        cairo_set_font_size(cr, 22);
        cairo_move_to(cr, 20, 463);
        cairo_show_text(cr, caption.c_str());
    });
}

} // namespace zavo::server::delivery
