"""The application's icon: a pet's face on a round badge of the game's colours, drawn once as SVG
and rendered at the sizes desktops look icons up at (the hicolor theme's folders), under
res/icons/hicolor/<n>x<n>/apps/<application id>.png. The window takes one of them as its own."""
import palette

SIZES = (16, 32, 48, 64, 128, 256, 512)


def svg():
    return f"""<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 256 256">
  <defs>
    <linearGradient id="badge" x1="0" y1="0" x2="0" y2="1">
      <stop offset="0" stop-color="{palette.PANEL_TOP}"/><stop offset="1" stop-color="{palette.PANEL_BOTTOM}"/>
    </linearGradient>
    <linearGradient id="fur" x1="0" y1="0" x2="0" y2="1">
      <stop offset="0" stop-color="{palette.BUTTONS['orange'][0]}"/><stop offset="1" stop-color="{palette.BUTTONS['orange'][1]}"/>
    </linearGradient>
  </defs>
  <circle cx="128" cy="128" r="120" fill="url(#badge)" stroke="{palette.GOLD}" stroke-width="12"/>
  <path d="M62 112 L70 46 L112 84 Z M194 112 L186 46 L144 84 Z" fill="url(#fur)" stroke="{palette.INK}" stroke-width="8" stroke-linejoin="round"/>
  <ellipse cx="128" cy="138" rx="72" ry="64" fill="url(#fur)" stroke="{palette.INK}" stroke-width="8"/>
  <circle cx="102" cy="128" r="11" fill="{palette.INK}"/><circle cx="154" cy="128" r="11" fill="{palette.INK}"/>
  <circle cx="106" cy="124" r="4" fill="{palette.WHITE}"/><circle cx="158" cy="124" r="4" fill="{palette.WHITE}"/>
  <ellipse cx="128" cy="156" rx="10" ry="7" fill="{palette.INK}"/>
  <path d="M112 170 Q128 184 144 170" fill="none" stroke="{palette.INK}" stroke-width="6" stroke-linecap="round"/>
</svg>
"""


def pictures(app_id):
    """(name under res/, side in pixels) of every size of the icon."""
    return [("icons/hicolor/%dx%d/apps/%s.png" % (n, n, app_id), n) for n in SIZES]
