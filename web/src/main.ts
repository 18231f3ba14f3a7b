// The page's entry: the look, the window's icon, and <corvane-app>.
import './styles.css';
import './app';
import { siteUpdates } from './updates';

const icon = document.createElement('link');
icon.rel = 'icon';
icon.type = 'image/svg+xml';
icon.href = new URL('../../resources/app-icon/corvane-configurator.svg', import.meta.url).href;
document.head.append(icon);

// A build may be stamped (VITE_BUILD_STAMP, e.g. a release's name): the page's root says which
// build it runs.
const stamp: unknown = import.meta.env.VITE_BUILD_STAMP;
if (typeof stamp === 'string' && stamp) document.documentElement.dataset.build = stamp;

// The built site keeps its files for use without a network, and lets a new version in when the
// user agrees; the dev server's change as it runs. The one-file edition, opened from a disk, has
// no site to keep.
if (import.meta.env.PROD && !import.meta.env.VITE_ONE_FILE && 'serviceWorker' in navigator) {
  window.addEventListener('load', () => {
    siteUpdates.start('./sw.js').catch(() => undefined);
  });
}
