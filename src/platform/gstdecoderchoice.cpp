/*
 * Hooks decodebin's autoplug-select signal so that mpg123audiodec is skipped for caps whose
 * mpegaudioversion is anything but 1, leaving decodebin to try its next candidate decoder.
 * attach() marks the bin with object data, so a second call on the same bin connects nothing.
 */
#include "platform/gstdecoderchoice.h"

#include <gst/gst.h>

namespace {

// decodebin's GstAutoplugSelectResult; its header is not installed.
constexpr int kTry = 0;
constexpr int kSkip = 2;

constexpr const char *kHooked = "vantrel-decoder-choice";

int skipMisbehaving(GstElement *, GstPad *, GstCaps *caps, GstElementFactory *factory, gpointer)
{
    if (g_strcmp0(GST_OBJECT_NAME(factory), "mpg123audiodec") != 0 || !caps || gst_caps_get_size(caps) == 0)
        return kTry;
    // With no mpegaudioversion field in the caps, version stays 1 and the decoder is tried.
    int version = 1;
    const GstStructure *s = gst_caps_get_structure(caps, 0);
    if (gst_structure_get_int(s, "mpegaudioversion", &version) && version != 1)
        return kSkip;
    return kTry;
}

} // namespace

void GstDecoderChoice::attach(GstElement *decodebin)
{
    if (!decodebin || g_object_get_data(G_OBJECT(decodebin), kHooked))
        return;
    if (!g_signal_lookup("autoplug-select", G_OBJECT_TYPE(decodebin)))
        return;
    g_object_set_data(G_OBJECT(decodebin), kHooked, GINT_TO_POINTER(1));
    g_signal_connect(decodebin, "autoplug-select", G_CALLBACK(&skipMisbehaving), nullptr);
}
