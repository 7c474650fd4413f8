// Debian's Firefox ESR in a normal, headed window, driven over WebDriver BiDi by puppeteer-core, so
// that the page's own account (window.game) is read the same way as in Chromium.
import { createRequire } from 'node:module';
import fs from 'node:fs';

const require = createRequire(import.meta.url);

export const FIREFOX = process.env.FIREFOX || '/usr/bin/firefox-esr';

// A fresh profile shows no first-run or what's-new pages and makes no connection of its own:
// no update, add-on, search-engine, remote-settings or region checks, no telemetry or data
// reporting, no default-browser question, no prefetching. puppeteer-core sets many of these
// already; they are repeated here so that the profile does not depend on its defaults.
export const FIREFOX_PREFS = {
  // First run and what's new
  'browser.aboutwelcome.enabled': false,
  'browser.startup.homepage_override.mstone': 'ignore',
  'browser.startup.upgradeDialog.enabled': false,
  'browser.startup.page': 0,
  'startup.homepage_welcome_url': '',
  'startup.homepage_welcome_url.additional': '',
  'trailhead.firstrun.didSeeAboutWelcome': true,
  'browser.shell.checkDefaultBrowser': false,
  'browser.messaging-system.whatsNewPanel.enabled': false,
  'browser.newtabpage.enabled': false,
  'browser.translations.automaticallyPopup': false,
  // Updates of the program, add-ons, search engines and remote settings
  'app.update.disabledForTesting': true,
  'app.update.auto': false,
  'app.update.checkInstallTime': false,
  'extensions.update.enabled': false,
  'extensions.systemAddon.update.enabled': false,
  'extensions.getAddons.cache.enabled': false,
  'browser.search.update': false,
  'services.settings.server': 'data:,',
  'browser.region.network.url': '',
  'browser.region.update.enabled': false,
  'media.gmp-manager.updateEnabled': false,
  'media.gmp-gmpopenh264.enabled': false,
  // Telemetry, data reporting and studies
  'toolkit.telemetry.enabled': false,
  'toolkit.telemetry.unified': false,
  'toolkit.telemetry.archive.enabled': false,
  'toolkit.telemetry.server': 'data:,',
  'toolkit.telemetry.reportingpolicy.firstRun': false,
  'datareporting.healthreport.uploadEnabled': false,
  'datareporting.policy.dataSubmissionEnabled': false,
  'datareporting.policy.dataSubmissionPolicyBypassNotification': true,
  'app.normandy.enabled': false,
  'app.shield.optoutstudies.enabled': false,
  'browser.discovery.enabled': false,
  'browser.ping-centre.telemetry': false,
  'browser.newtabpage.activity-stream.feeds.telemetry': false,
  'browser.newtabpage.activity-stream.telemetry': false,
  'identity.fxaccounts.enabled': false,
  // Background connections
  'network.captive-portal-service.enabled': false,
  'network.connectivity-service.enabled': false,
  'network.dns.disablePrefetch': true,
  'network.prefetch-next': false,
  'network.http.speculative-parallel-limit': 0,
  'browser.safebrowsing.malware.enabled': false,
  'browser.safebrowsing.phishing.enabled': false,
  'browser.safebrowsing.downloads.enabled': false,
  'browser.safebrowsing.blockedURIs.enabled': false,
  'browser.urlbar.suggest.searches': false,
  'geo.provider.network.url': '',
  // The page as the tests expect it: one page pixel per screen pixel, no session restored.
  'layout.css.devPixelsPerPx': '1.0',
  'browser.sessionstore.resume_from_crash': false,
};

// Why Firefox cannot be used here, or null when it can.
export function firefoxMissing() {
  if (!fs.existsSync(FIREFOX)) return `no browser at ${FIREFOX}`;
  try {
    require.resolve('puppeteer-core');
  } catch {
    return 'puppeteer-core is not installed (scripts/setup)';
  }
  return null;
}

// Starts Firefox headed on the current display with the given fresh profile folder and returns
// { page, close } for its one tab. The window is placed by the caller (Firefox takes no window
// position on its command line).
export async function launchFirefox(profile) {
  const puppeteer = require('puppeteer-core');
  const browser = await puppeteer.launch({
    browser: 'firefox',
    protocol: 'webDriverBiDi',
    executablePath: FIREFOX,
    headless: false,
    userDataDir: profile,
    defaultViewport: null,
    extraPrefsFirefox: FIREFOX_PREFS,
  });
  const page = (await browser.pages())[0] || (await browser.newPage());
  return { page, close: () => browser.close() };
}
