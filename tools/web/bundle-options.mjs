// What every esbuild bundle of the asset tree shares: minified, in memory,
// for the engines the window and the test browser run.
export const BUNDLE_OPTIONS = {
  bundle: true,
  write: false,
  minify: true,
  legalComments: 'none',
  target: ['chrome110', 'safari16'],
  charset: 'utf8',
  logLevel: 'silent',
};
