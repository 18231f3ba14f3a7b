// The yardstick: a Vite page that does nothing but say it is ready.
performance.mark('editor-usable');
