/*
 * Puts each page in a GTK popup window holding a WebKit view and moves that window under the
 * game's X11 window with Xlib. Starting prepares GTK, then pages are created, and Pump must run
 * regularly because WebKit's signals arrive only through GTK's loop. Callers own the pages while
 * the web view keeps bare pointers to them, so whichever goes first clears the other's pointer. A
 * page's sizes come from SDL's pixel size of the game window, less its margins.
 */
#include "platform/system/GtkWebView.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>

#include "platform/system/Log.h"

// Last: the X11 headers define macros (None, Status, Bool) that other headers use as names.
#include <webkit2/webkit2.h>
#include <gdk/gdkx.h>

namespace Tessarine::Platform {

namespace {

// The scheme without its colon, as the web context registers it.
const std::string SCHEME_NAME = std::string(WebView::MESSAGE_SCHEME).substr(0, std::strlen(WebView::MESSAGE_SCHEME) - 1);
// The scheme's callback belongs to the web context, not to one page, so the view carries its Page
// under this key.
constexpr const char* PAGE_KEY = "tessarine-page";
// GTK's pending work in one frame, at most; what is left waits for the next frame.
constexpr int MAX_ITERATIONS_PER_FRAME = 200;

bool IsMessageAddress(const char* uri) {
  return uri && std::strncmp(uri, WebView::MESSAGE_SCHEME, std::strlen(WebView::MESSAGE_SCHEME)) == 0;
}

Display* GdkXDisplay() { return gdk_x11_display_get_xdisplay(gdk_display_get_default()); }

}  // namespace

struct GtkWebView::Page final : WebPage {
  explicit Page(GtkWebView& owner_) : owner(&owner_) {
    window = gtk_window_new(GTK_WINDOW_POPUP);
    view = WEBKIT_WEB_VIEW(webkit_web_view_new());
    gtk_container_add(GTK_CONTAINER(window), GTK_WIDGET(view));
    g_object_set_data(G_OBJECT(view), PAGE_KEY, this);
    g_signal_connect(view, "load-changed", G_CALLBACK(&Page::OnLoadChanged), this);
    g_signal_connect(view, "load-failed", G_CALLBACK(&Page::OnLoadFailed), this);
    // Realizing creates the window's X11 counterpart without showing it; before that there is no
    // id to reparent.
    gtk_widget_realize(window);
    XReparentWindow(GdkXDisplay(), gdk_x11_window_get_xid(gtk_widget_get_window(window)), owner->parentWindow_, 0, 0);
    Place();
  }

  ~Page() override {
    // Handlers and key go before the widget does, so no signal or scheme request that comes late
    // reaches a freed Page.
    g_signal_handlers_disconnect_by_data(view, this);
    g_object_set_data(G_OBJECT(view), PAGE_KEY, nullptr);
    gtk_widget_destroy(window);
    gdk_display_flush(gdk_display_get_default());
    // A null owner means the web view was destroyed first and its list is gone.
    if (owner) owner->pages_.erase(std::remove(owner->pages_.begin(), owner->pages_.end(), this), owner->pages_.end());
  }

  void SetMargins(const WebViewMargins& m) override {
    margins = m;
    Place();
  }

  void SetVisible(bool isVisible) override {
    if (isVisible)
      gtk_widget_show_all(window);
    else
      gtk_widget_hide(window);
    // Xlib buffers its requests; the flush sends the change now instead of with some later call.
    gdk_display_flush(gdk_display_get_default());
  }

  void Load(const std::string& url) override { webkit_web_view_load_uri(view, url.c_str()); }

  void EvaluateJavaScript(const std::string& script) override {
    // With no callback given, the script's result and any error in it are dropped.
    webkit_web_view_evaluate_javascript(view, script.c_str(), -1, nullptr, nullptr, nullptr, nullptr, nullptr);
  }

  // The margin rectangle of the game's window, at least a pixel each way.
  void Place() {
    if (!owner) return;
    int width = 0, height = 0;
    SDL_GetWindowSizeInPixels(owner->window_, &width, &height);
    // A window 1280 wide with margins of 20 and 20 gives 1240; margins of 700 and 700 give -120,
    // raised to 1, since X11 refuses a window of zero size.
    const int w = std::max(1, width - margins.left - margins.right);
    const int h = std::max(1, height - margins.top - margins.bottom);
    gtk_window_resize(GTK_WINDOW(window), w, h);
    gtk_window_move(GTK_WINDOW(window), margins.left, margins.top);
    // GTK does not know of the new parent, so the child is also placed directly, in the parent's
    // coordinates.
    XMoveResizeWindow(GdkXDisplay(), gdk_x11_window_get_xid(gtk_widget_get_window(window)), margins.left, margins.top,
                      static_cast<unsigned>(w), static_cast<unsigned>(h));
    gdk_display_flush(gdk_display_get_default());
  }

  static void OnLoadChanged(::WebKitWebView* view, WebKitLoadEvent event, gpointer data) {
    auto* page = static_cast<Page*>(data);
    if (event == WEBKIT_LOAD_STARTED) page->hasFailed = false;
    // WebKit reports a load as finished after a failure too; the mark keeps a failed load from
    // counting as loaded until the next one starts.
    if (event != WEBKIT_LOAD_FINISHED || page->hasFailed || !page->onLoaded) return;
    const char* uri = webkit_web_view_get_uri(view);
    page->onLoaded(uri ? uri : "");
  }

  // A link handed over through the message scheme ends its load here; the page it left stays.
  static gboolean OnLoadFailed(::WebKitWebView*, WebKitLoadEvent, gchar* uri, GError* error, gpointer data) {
    static_cast<Page*>(data)->hasFailed = true;
    // TRUE stops WebKit's own handling, which would show an error page over the current one; FALSE
    // below lets it.
    if (IsMessageAddress(uri)) return TRUE;
    Log::Warn(std::string("web view: ") + (uri ? uri : "a page") + " did not load: " + (error ? error->message : ""));
    return FALSE;
  }

  // A link of a page: the load is refused and the address after the scheme goes to the game.
  static void OnMessageRequest(WebKitURISchemeRequest* request, gpointer) {
    const std::string uri = webkit_uri_scheme_request_get_uri(request);
    ::WebKitWebView* view = webkit_uri_scheme_request_get_web_view(request);
    auto* page = view ? static_cast<Page*>(g_object_get_data(G_OBJECT(view), PAGE_KEY)) : nullptr;
    GError* handedOver = g_error_new_literal(G_IO_ERROR, G_IO_ERROR_CANCELLED, "handed to the game");
    webkit_uri_scheme_request_finish_error(request, handedOver);
    g_error_free(handedOver);
    // The game gets the address only after the request is finished, with the scheme and its colon
    // cut off.
    if (page && page->onMessage && IsMessageAddress(uri.c_str()))
      page->onMessage(uri.substr(std::strlen(WebView::MESSAGE_SCHEME)));
  }

  GtkWebView* owner;
  GtkWidget* window = nullptr;
  ::WebKitWebView* view = nullptr;
  WebViewMargins margins;
  bool hasFailed = false;
};

std::unique_ptr<GtkWebView> GtkWebView::Start(SDL_Window* window, unsigned long parentWindow, std::string& error) {
  // GTK starts once in a process and stays; so does the scheme's registration.
  static bool isGtkStarted = false;
  // The flag is set only at the end, so a start that failed for want of a display can be tried
  // again.
  if (!isGtkStarted) {
    // The backend must be chosen before GTK initialises: reparenting needs real X11 windows, even
    // in a Wayland session.
    gdk_set_allowed_backends("x11");
    if (!gtk_init_check(nullptr, nullptr)) {
      error = "GTK could not open the X11 display";
      return nullptr;
    }
    webkit_web_context_register_uri_scheme(webkit_web_context_get_default(), SCHEME_NAME.c_str(),
                                           &Page::OnMessageRequest, nullptr, nullptr);
    isGtkStarted = true;
  }
  std::unique_ptr<GtkWebView> webView(new GtkWebView());
  webView->window_ = window;
  webView->parentWindow_ = parentWindow;
  SDL_GetWindowSizeInPixels(window, &webView->width_, &webView->height_);
  return webView;
}

GtkWebView::~GtkWebView() {
  for (Page* page : pages_) page->owner = nullptr;
}

std::unique_ptr<WebPage> GtkWebView::CreatePage() {
  auto page = std::make_unique<Page>(*this);
  pages_.push_back(page.get());
  return page;
}

void GtkWebView::Pump() {
  // A size change goes unrecorded while there are no pages; a new page measures the window itself,
  // and the next Pump catches up.
  if (pages_.empty()) return;
  int width = 0, height = 0;
  SDL_GetWindowSizeInPixels(window_, &width, &height);
  if (width != width_ || height != height_) {
    width_ = width;
    height_ = height;
    for (Page* page : pages_) page->Place();
  }
  // FALSE makes each iteration return at once when nothing is pending, which ends the loop without
  // blocking the frame.
  for (int i = 0; i < MAX_ITERATIONS_PER_FRAME && g_main_context_iteration(nullptr, FALSE); ++i) {
  }
}

}  // namespace Tessarine::Platform

// C linkage keeps the name unmangled for the lookup. The caller must pass a non-null error and
// delete the returned view.
extern "C" __attribute__((visibility("default"))) Tessarine::Platform::WebView* TessarineStartGtkWebView(
    SDL_Window* window, unsigned long parentWindow, std::string* error) {
  return Tessarine::Platform::GtkWebView::Start(window, parentWindow, *error).release();
}
