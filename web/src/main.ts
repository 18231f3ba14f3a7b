// The page's entry: the look, the window's icon, and <corvane-app>.
import './styles.css';
import './app';

const icon = document.createElement('link');
icon.rel = 'icon';
icon.type = 'image/svg+xml';
icon.href = new URL('../../resources/app-icon/corvane-configurator.svg', import.meta.url).href;
document.head.append(icon);

// The built site keeps its files for use without a network; the dev server's change as it runs.
if (import.meta.env.PROD && 'serviceWorker' in navigator) {
  window.addEventListener('load', () => {
    navigator.serviceWorker.register('./sw.js').catch(() => undefined);
  });
}
